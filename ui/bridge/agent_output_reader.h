#pragma once

#include <QByteArray>
#include <QObject>

class QProcess;

namespace travaline {

// Reads an agent's standard output and tells when it ends. The end must be seen even while
// the agent lives on with its output closed, which QProcess does not report on every
// platform; where it does not, the reader owns the pipe itself.
class AgentOutputReader : public QObject {
    Q_OBJECT

public:
    // Routes the output of `process` to a new reader. Call before the process starts.
    static AgentOutputReader* attach(QProcess* process);

    // The process was just started (or failed to): drop what only the child should hold.
    virtual void afterStart() = 0;
    // Reads what is left without waiting; used when the process has exited.
    virtual void drain() = 0;

signals:
    void received(const QByteArray& chunk);
    void ended();

protected:
    explicit AgentOutputReader(QObject* parent) : QObject(parent) {}
};

} // namespace travaline
