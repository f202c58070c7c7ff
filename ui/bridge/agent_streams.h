#pragma once

#include "travaline_app_export.h"

#include <QByteArray>
#include <QObject>

#include <string>

class QProcess;

namespace travaline {

// The agent's standard input and output. The end of the output must be seen even while the
// agent lives on with its output closed, and a request should reach the agent without waiting
// for another turn of the event loop. QProcess offers neither on Unix, so there both streams
// are pipes of our own; on Windows it reports the end of the output only once the agent has
// exited, so there the output is.
class TRAVALINE_APP_EXPORT AgentStreams : public QObject {
    Q_OBJECT

public:
    // Routes the input and output of `process` through new streams of the transport in use
    // (agent_transport.h). Call before it starts.
    static AgentStreams* attach(QProcess* process);

    // The process was just started (or failed to): drop what only the child should hold.
    virtual void afterStart() = 0;
    // Reads what is left of the output without waiting; used when the process has exited.
    virtual void drain() = 0;

    // Queues bytes for the agent's input; false when the input is closed or broken.
    virtual bool write(const std::string& bytes) = 0;
    // Closes the input once everything queued is written.
    virtual void closeInput() = 0;
    virtual bool hasUnwrittenInput() const = 0;

signals:
    void received(const QByteArray& chunk);
    void ended();
    void inputFlushed();

protected:
    explicit AgentStreams(QObject* parent) : QObject(parent) {}
};

} // namespace travaline
