#include "bridge/agent_streams.h"

#include "bridge/agent_transport.h"
#include "bridge/process_input.h"

#include <QProcess>
#include <QWinEventNotifier>

#include <string>

#include <windows.h>

namespace travaline {

namespace {

// As large as QProcess makes its own pipes, so a long reply does not wait on us.
constexpr DWORD kOutputPipeBytes = 1024 * 1024;
constexpr DWORD kReadBytes = 65536;

void closeHandle(HANDLE& handle) {
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

// The agent's output pipe: our end reads overlapped, the agent's end is an ordinary handle
// that it inherits. Both handles are invalid when the pipe cannot be made.
struct OutputPipe {
    HANDLE ours = INVALID_HANDLE_VALUE;
    HANDLE agents = INVALID_HANDLE_VALUE;
};

OutputPipe createOutputPipe() {
    static unsigned serial = 0;
    // Unique within the machine; the first instance is ours alone, or creation fails.
    const std::wstring name = L"\\\\.\\pipe\\travaline-agent-output-" +
                              std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++serial);
    OutputPipe pipe;
    pipe.ours = CreateNamedPipeW(
        name.c_str(), PIPE_ACCESS_INBOUND | FILE_FLAG_OVERLAPPED | FILE_FLAG_FIRST_PIPE_INSTANCE,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1, 0,
        kOutputPipeBytes, 0, nullptr);
    if (pipe.ours == INVALID_HANDLE_VALUE)
        return pipe;
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    pipe.agents = CreateFileW(name.c_str(), GENERIC_WRITE, 0, &inheritable, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (pipe.agents == INVALID_HANDLE_VALUE)
        closeHandle(pipe.ours);
    return pipe;
}

// The agent's output is a pipe of our own, since QProcess reports the end of a child's output
// only once the child has exited, and an agent may close it and live on. Its input is
// QProcess's channel, which writes without waiting.
class PipeStreams final : public AgentStreams {
public:
    explicit PipeStreams(QProcess* process) : AgentStreams(process), process(process) {
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setCreateProcessArgumentsModifier([this](QProcess::CreateProcessArguments* args) {
            // Made here, just before the agent is created, so no other child inherits its end.
            pipe = createOutputPipe();
            if (pipe.agents != INVALID_HANDLE_VALUE)
                args->startupInfo->hStdOutput = pipe.agents;
            // No console for the agent, only its pipes. QProcess gives a console child of a
            // windowless parent a console without a window, and wine starts that console's
            // host from inside the agent, where it inherits the agent's end of the output: the
            // end would be seen only once both had gone. Detached, the agent also never shares
            // a console the client was started from, nor its Ctrl+C.
            args->flags = (args->flags & ~DWORD{CREATE_NO_WINDOW}) | DETACHED_PROCESS;
        });
        connect(process, &QProcess::bytesWritten, this, [this] {
            if (!hasUnwrittenInput())
                emit inputFlushed();
        });
    }

    ~PipeStreams() override {
        closeHandle(pipe.agents);
        closeOutput();
        delete readable;
        closeHandle(readDone);
    }

    void afterStart() override {
        closeHandle(pipe.agents);
        if (pipe.ours != INVALID_HANDLE_VALUE)
            readDone = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        if (readDone == INVALID_HANDLE_VALUE || readDone == nullptr) {
            readDone = INVALID_HANDLE_VALUE;
            closeOutput();
            emit ended();
            return;
        }
        readable = new QWinEventNotifier(readDone);
        connect(readable, &QWinEventNotifier::activated, this, &PipeStreams::drain);
        drain();
    }

    // Collects every read that has completed and starts the next, until one has to wait.
    void drain() override {
        while (pipe.ours != INVALID_HANDLE_VALUE) {
            if (reading) {
                DWORD count = 0;
                if (!GetOverlappedResult(pipe.ours, &overlapped, &count, FALSE)) {
                    if (GetLastError() == ERROR_IO_INCOMPLETE)
                        return;
                    // A broken pipe, or any other failure: nothing more can come.
                    reading = false;
                    endOutput();
                    return;
                }
                reading = false;
                if (count > 0)
                    emit received(QByteArray(buffer, static_cast<qsizetype>(count)));
                continue;
            }
            overlapped = OVERLAPPED{};
            overlapped.hEvent = readDone;
            // A read that completes at once is collected on the next turn, as one that waited.
            if (ReadFile(pipe.ours, buffer, kReadBytes, nullptr, &overlapped) ||
                GetLastError() == ERROR_IO_PENDING) {
                reading = true;
            } else {
                endOutput();
                return;
            }
        }
    }

    bool write(const std::string& bytes) override { return input.write(bytes); }

    void closeInput() override { input.close(); }

    bool hasUnwrittenInput() const override { return input.hasUnwritten(); }

private:
    void endOutput() {
        closeOutput();
        emit ended();
    }

    void closeOutput() {
        if (readable != nullptr)
            readable->setEnabled(false);
        if (reading) {
            // The buffer must outlive the read: cancel it and wait for it to finish.
            DWORD count = 0;
            CancelIoEx(pipe.ours, &overlapped);
            GetOverlappedResult(pipe.ours, &overlapped, &count, TRUE);
            reading = false;
        }
        closeHandle(pipe.ours);
    }

    QProcess* process;
    ProcessInput input{process};
    OutputPipe pipe;
    HANDLE readDone = INVALID_HANDLE_VALUE;
    QWinEventNotifier* readable = nullptr;
    OVERLAPPED overlapped{};
    bool reading = false;
    char buffer[kReadBytes];
};

} // namespace

AgentStreams* attachPipeStreams(QProcess* process) {
    return new PipeStreams(process);
}

} // namespace travaline
