#pragma once

#include <QProcess>

#include <string>

namespace travaline {

// The agent's standard input as QProcess's own channel carries it, which writes without
// waiting: the Windows transport and the QProcess one both send requests this way.
class ProcessInput {
public:
    explicit ProcessInput(QProcess* process) : process(process) {}

    bool write(const std::string& bytes) {
        if (closed || process->state() != QProcess::Running)
            return false;
        const auto size = static_cast<qint64>(bytes.size());
        return process->write(bytes.data(), size) == size;
    }

    void close() {
        closed = true;
        process->closeWriteChannel();
    }

    bool hasUnwritten() const {
        return process->state() == QProcess::Running && process->bytesToWrite() > 0;
    }

private:
    QProcess* process;
    bool closed = false;
};

} // namespace travaline
