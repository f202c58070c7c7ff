/*
 * Turns each event into a compact JSON object tagged with the process id and writes it as one
 * line. The constructor opens the file once; the public methods differ only in the members they
 * hand to append, which drops the event when no file is open.
 */
#include "request_log.h"

#include "platform.h"

#include <QCoreApplication>

namespace agentsim {

RequestLog::RequestLog(const QString& path)
    : file_(path), pid_(QCoreApplication::applicationPid()) {
    if (path.isEmpty()) {
        return;
    }
    const int descriptor = platform::openForAppending(path.toStdString());
    // A failed open raises no error: the file stays closed and later events are dropped, just as
    // with an empty path.
    if (descriptor >= 0) {
        // Unbuffered, so a line reaches the descriptor in the write call itself; AutoCloseHandle
        // makes file_ close the descriptor.
        file_.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle);
    }
}

void RequestLog::started(const QStringList& arguments) {
    Json args = Json::array();
    for (const QString& argument : arguments) {
        args.push_back(argument.toStdString());
    }
    append({{"event", "start"}, {"args", std::move(args)}});
}

void RequestLog::request(const QByteArray& line) {
    // Invalid UTF-8 is logged with replacement characters; the log is for reading, not replay.
    append({{"event", "request"}, {"line", QString::fromUtf8(line).toStdString()}});
}

void RequestLog::oversizedRequest(std::int64_t bytes) {
    append({{"event", "oversized_request"}, {"bytes", bytes}});
}

void RequestLog::stdinClosed() {
    append({{"event", "stdin_closed"}});
}

void RequestLog::exited(int code) {
    append({{"event", "exit"}, {"code", code}});
}

void RequestLog::feedRequest(const std::string& path, int status, const std::string& refusal) {
    Json event = {{"event", "update_feed"}, {"path", path}, {"status", status}};
    if (!refusal.empty())
        event["refusal"] = refusal;
    append(event);
}

void RequestLog::append(const Json& event) {
    if (!file_.isOpen()) {
        return;
    }
    Json line = {{"pid", pid_}};
    line.update(event);
    // The newline joins the text before the write, so no other process's line can land between
    // them.
    const std::string text = compact(line) + "\n";
    file_.write(text.data(), static_cast<qint64>(text.size()));
}

} // namespace agentsim
