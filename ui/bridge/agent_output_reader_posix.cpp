#include "bridge/agent_output_reader.h"

#include <QProcess>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace travaline {

namespace {

// QProcess on Unix notices the end of a child's output only when the child exits, so the
// child's standard output is a pipe of our own, watched for its end directly.
class PipeOutputReader final : public AgentOutputReader {
public:
    explicit PipeOutputReader(QProcess* process) : AgentOutputReader(process) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return;
        readEnd = fds[0];
        writeEnd = fds[1];
        // The child's end must block like any ordinary standard output.
        ::fcntl(writeEnd, F_SETFL, ::fcntl(writeEnd, F_GETFL) & ~O_NONBLOCK);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setChildProcessModifier([fd = writeEnd] { ::dup2(fd, STDOUT_FILENO); });
    }

    ~PipeOutputReader() override {
        closeWriteEnd();
        closeReadEnd();
    }

    void afterStart() override {
        closeWriteEnd();
        if (readEnd < 0) {
            emit ended();
            return;
        }
        notifier = new QSocketNotifier(readEnd, QSocketNotifier::Read, this);
        connect(notifier, &QSocketNotifier::activated, this, &PipeOutputReader::drain);
    }

    void drain() override {
        char buffer[65536];
        while (readEnd >= 0) {
            const ssize_t count = ::read(readEnd, buffer, sizeof buffer);
            if (count > 0) {
                emit received(QByteArray(buffer, static_cast<qsizetype>(count)));
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && errno == EAGAIN) {
                return;
            } else {
                closeReadEnd();
                emit ended();
            }
        }
    }

private:
    void closeWriteEnd() {
        if (writeEnd >= 0) ::close(writeEnd);
        writeEnd = -1;
    }
    void closeReadEnd() {
        if (notifier) notifier->setEnabled(false);
        if (readEnd >= 0) ::close(readEnd);
        readEnd = -1;
    }

    int readEnd = -1;
    int writeEnd = -1;
    QSocketNotifier* notifier = nullptr;
};

} // namespace

AgentOutputReader* AgentOutputReader::attach(QProcess* process) {
    return new PipeOutputReader(process);
}

} // namespace travaline
