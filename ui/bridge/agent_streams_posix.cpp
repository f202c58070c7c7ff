#include "bridge/agent_streams.h"

#include "bridge/agent_transport.h"

#include <QProcess>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace travaline {

namespace {

// A pipe end of the parent; closed with its owner.
struct Descriptor {
    int fd = -1;
    void close() {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
};

// The child's standard input and output are pipes of our own: requests are written at once
// (a write QProcess would defer to the next turn of the event loop), and the end of the
// output is seen as soon as the agent closes it, not only when it exits.
class PipeStreams final : public AgentStreams {
public:
    explicit PipeStreams(QProcess* process) : AgentStreams(process) {
        // A write to an agent that has just gone must fail, not end the client.
        static const bool ignoreBrokenPipes = [] {
            return std::signal(SIGPIPE, SIG_IGN) != SIG_ERR;
        }();
        Q_UNUSED(ignoreBrokenPipes);
        int input[2];
        int output[2];
        if (::pipe2(input, O_CLOEXEC) != 0)
            return;
        if (::pipe2(output, O_CLOEXEC) != 0) {
            ::close(input[0]);
            ::close(input[1]);
            return;
        }
        childInput.fd = input[0];
        toAgent.fd = input[1];
        fromAgent.fd = output[0];
        childOutput.fd = output[1];
        // Only the parent's ends are non-blocking; the child's behave as usual.
        ::fcntl(toAgent.fd, F_SETFL, O_NONBLOCK);
        ::fcntl(fromAgent.fd, F_SETFL, O_NONBLOCK);
        process->setStandardInputFile(QProcess::nullDevice());
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setChildProcessModifier([in = childInput.fd, out = childOutput.fd] {
            ::dup2(in, STDIN_FILENO);
            ::dup2(out, STDOUT_FILENO);
        });
    }

    ~PipeStreams() override {
        childInput.close();
        childOutput.close();
        toAgent.close();
        closeOutput();
    }

    void afterStart() override {
        childInput.close();
        childOutput.close();
        if (fromAgent.fd < 0) {
            toAgent.close();
            emit ended();
            return;
        }
        readable = new QSocketNotifier(fromAgent.fd, QSocketNotifier::Read, this);
        connect(readable, &QSocketNotifier::activated, this, &PipeStreams::drain);
        writable = new QSocketNotifier(toAgent.fd, QSocketNotifier::Write, this);
        writable->setEnabled(false);
        connect(writable, &QSocketNotifier::activated, this, &PipeStreams::flush);
    }

    void drain() override {
        char buffer[65536];
        while (fromAgent.fd >= 0) {
            const ssize_t count = ::read(fromAgent.fd, buffer, sizeof buffer);
            if (count > 0) {
                emit received(QByteArray(buffer, static_cast<qsizetype>(count)));
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && errno == EAGAIN) {
                return;
            } else {
                closeOutput();
                emit ended();
            }
        }
    }

    bool write(const std::string& bytes) override {
        if (toAgent.fd < 0 || closing)
            return false;
        unwritten.append(bytes);
        flush();
        return toAgent.fd >= 0;
    }

    void closeInput() override {
        closing = true;
        if (unwritten.empty())
            finishInput();
    }

    bool hasUnwrittenInput() const override { return !unwritten.empty() && toAgent.fd >= 0; }

private:
    void flush() {
        while (!unwritten.empty() && toAgent.fd >= 0) {
            const ssize_t count = ::write(toAgent.fd, unwritten.data(), unwritten.size());
            if (count > 0) {
                unwritten.erase(0, static_cast<std::size_t>(count));
            } else if (count < 0 && errno == EINTR) {
                continue;
            } else if (count < 0 && errno == EAGAIN) {
                if (writable)
                    writable->setEnabled(true);
                return;
            } else {
                // The agent no longer reads its input; what it owes us ends with its output.
                unwritten.clear();
                finishInput();
            }
        }
        if (writable)
            writable->setEnabled(false);
        if (closing)
            finishInput();
        emit inputFlushed();
    }

    void finishInput() {
        if (writable)
            writable->setEnabled(false);
        toAgent.close();
    }

    void closeOutput() {
        if (readable)
            readable->setEnabled(false);
        fromAgent.close();
    }

    Descriptor childInput;
    Descriptor childOutput;
    Descriptor toAgent;
    Descriptor fromAgent;
    QSocketNotifier* readable = nullptr;
    QSocketNotifier* writable = nullptr;
    std::string unwritten;
    bool closing = false;
};

} // namespace

AgentStreams* attachPipeStreams(QProcess* process) {
    return new PipeStreams(process);
}

} // namespace travaline
