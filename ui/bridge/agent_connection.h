#pragma once

#include "bridge/line_splitter.h"

#include <QObject>
#include <QPointer>
#include <QProcess>

#include <string>

namespace travaline {

// One launched agent process: writes request lines to its standard input and turns its
// standard output into lines. Its standard error goes to the null device, so a chatty
// agent can never block on a full error pipe and costs the client nothing to drain.
// It lives as a child of its QProcess, which is destroyed only after the agent exits.
class AgentConnection : public QObject {
    Q_OBJECT

public:
    // Prepares `program --ui-bridge`; connect to the signals, then start().
    static AgentConnection* create(const QString& program);
    // launchFinished follows exactly once, possibly before start() returns.
    void start();

    // Queues one line for the agent's standard input; false when the input is closed or gone.
    bool write(const std::string& line);

    // Closes the agent's standard input once queued lines are written. Never stops the agent.
    void closeInput();
    bool inputClosed() const { return inputIsClosed; }
    bool hasUnwrittenInput() const;

signals:
    void launchFinished(bool started);
    void lineReceived(const std::string& line);
    // The agent's standard output ended (closed or the process exited); emitted once.
    void outputEnded();
    void inputFlushed();

private:
    explicit AgentConnection(QProcess* process);
    void readChunk(const QByteArray& chunk);
    void endOutput();
    void emitLines();

    QProcess* process;
    class AgentStreams* streams;
    LineSplitter splitter;
    std::vector<std::string> lines;
    bool launchReported = false;
    bool outputHasEnded = false;
    bool inputIsClosed = false;
};

} // namespace travaline
