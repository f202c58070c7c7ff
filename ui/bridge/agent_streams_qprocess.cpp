/*
 * Carries the agent's streams over QProcess's own channels: its signals drive reading and the end
 * of output, while requests go through ProcessInput.
 */
#include "bridge/agent_streams.h"

#include "bridge/agent_transport.h"
#include "bridge/process_input.h"

#include <QProcess>

namespace travaline {

namespace {

// Where QProcess reports the end of the output pipe itself, its own channels are enough.
class ProcessStreams final : public AgentStreams {
public:
    explicit ProcessStreams(QProcess* process) : AgentStreams(process), process(process) {
        connect(process, &QProcess::readyReadStandardOutput, this, &ProcessStreams::drain);
        connect(process, &QProcess::readChannelFinished, this, [this] {
            // Whatever is still buffered goes out before ended, so the last output is not reported
            // after the end.
            drain();
            emit ended();
        });
        connect(process, &QProcess::bytesWritten, this, [this] {
            // bytesWritten also comes after part of the queue is written; only an empty queue
            // counts as flushed.
            if (!hasUnwrittenInput())
                emit inputFlushed();
        });
    }

    // No pipe ends are held here, so there is nothing to drop.
    void afterStart() override {}

    void drain() override {
        const QByteArray chunk = process->readAllStandardOutput();
        if (!chunk.isEmpty())
            emit received(chunk);
    }

    bool write(const std::string& bytes) override { return input.write(bytes); }

    void closeInput() override { input.close(); }

    bool hasUnwrittenInput() const override { return input.hasUnwritten(); }

private:
    QProcess* process;
    // Must stay declared after process, whose value initialises it.
    ProcessInput input{process};
};

} // namespace

AgentStreams* attachProcessStreams(QProcess* process) {
    return new ProcessStreams(process);
}

} // namespace travaline
