#include "bridge/agent_output_reader.h"

#include <QProcess>

namespace travaline {

namespace {

// Where QProcess reports the end of the output pipe itself, its own channel is enough.
class ProcessOutputReader final : public AgentOutputReader {
public:
    explicit ProcessOutputReader(QProcess* process) : AgentOutputReader(process), process(process) {
        connect(process, &QProcess::readyReadStandardOutput, this, &ProcessOutputReader::drain);
        connect(process, &QProcess::readChannelFinished, this, [this] {
            drain();
            emit ended();
        });
    }

    void afterStart() override {}

    void drain() override {
        const QByteArray chunk = process->readAllStandardOutput();
        if (!chunk.isEmpty()) emit received(chunk);
    }

private:
    QProcess* process;
};

} // namespace

AgentOutputReader* AgentOutputReader::attach(QProcess* process) {
    return new ProcessOutputReader(process);
}

} // namespace travaline
