/*
 * Ties one agent process to its streams and turns output chunks into line signals. Chunks pass
 * through the splitter into `lines`, which emitLines hands out. The end of output can be reported
 * by the streams, by the process exiting or by both, and three flags make sure that each outcome
 * is signalled once.
 */
#include "bridge/agent_connection.h"

#include "bridge/agent_streams.h"
#include "bridge/child_process_keeper.h"
#include "bridge/reply_line.h"

namespace travaline {

AgentConnection* AgentConnection::create(const QString& program) {
    QProcess* process = ChildProcessKeeper::create();
    process->setProgram(program);
    process->setArguments({QStringLiteral("--ui-bridge")});
    // Kept apart so that error text cannot mix with the reply lines.
    process->setProcessChannelMode(QProcess::SeparateChannels);
    process->setStandardErrorFile(QProcess::nullDevice());
    return new AgentConnection(process);
}

// The streams are attached here, before start(), because they set up the process's redirections.
AgentConnection::AgentConnection(QProcess* process)
    : QObject(process), process(process), streams(AgentStreams::attach(process)),
      splitter(kMaxReplyLineBytes) {
    connect(process, &QProcess::started, this, [this] {
        if (launchReported)
            return;
        launchReported = true;
        emit launchFinished(true);
    });
    connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // Other errors do not decide the launch; an agent that ends later is handled through
        // finished.
        if (error != QProcess::FailedToStart || launchReported)
            return;
        launchReported = true;
        // Set before the signal, so the end of output that the streams may still report after a
        // failed launch does not also emit outputEnded.
        outputHasEnded = true;
        inputIsClosed = true;
        emit launchFinished(false);
    });
    connect(streams, &AgentStreams::received, this, &AgentConnection::readChunk);
    connect(streams, &AgentStreams::ended, this, &AgentConnection::endOutput);
    connect(streams, &AgentStreams::inputFlushed, this, &AgentConnection::inputFlushed);
    connect(process, &QProcess::finished, this, [this] {
        // Whatever the agent wrote before it exited still counts.
        streams->drain();
        endOutput();
    });
}

void AgentConnection::start() {
    process->start(QIODevice::ReadWrite);
    // Must follow the start: the child needs its pipe ends while it is launched, and the parent
    // must then drop its copies or the end of output would never show.
    streams->afterStart();
}

bool AgentConnection::write(const std::string& line) {
    // Lines are refused until the process is running, so wait for launchFinished(true) before
    // writing.
    if (inputIsClosed || process->state() != QProcess::Running)
        return false;
    return streams->write(line);
}

void AgentConnection::closeInput() {
    if (inputIsClosed)
        return;
    // Set at once, although queued bytes may still be on their way; hasUnwrittenInput() tells when
    // they are gone.
    inputIsClosed = true;
    streams->closeInput();
}

bool AgentConnection::hasUnwrittenInput() const {
    return streams->hasUnwrittenInput();
}

void AgentConnection::readChunk(const QByteArray& chunk) {
    if (outputHasEnded)
        return;
    splitter.feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size())),
                  lines);
    emitLines();
}

void AgentConnection::endOutput() {
    if (outputHasEnded)
        return;
    // Lines completed by finish are emitted before outputEnded, so a handler of that signal has
    // already seen every line.
    splitter.finish(lines);
    emitLines();
    outputHasEnded = true;
    // Nothing more can come back from this process, so tell it the conversation is over.
    closeInput();
    emit outputEnded();
}

void AgentConnection::emitLines() {
    // Handlers may start new requests; take the batch first so re-entry sees a clean buffer.
    std::vector<std::string> batch;
    batch.swap(lines);
    for (const std::string& line : batch)
        emit lineReceived(line);
}

} // namespace travaline
