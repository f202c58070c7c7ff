#pragma once

#include "json_util.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>

namespace agentsim {

// Appends what this process saw, one JSON line per event, for tests to count launches and compare
// request text. Several processes may append to one file; each event is one write.
class RequestLog {
public:
    // An empty path turns the log off.
    explicit RequestLog(const QString& path);

    void started(const QStringList& arguments);
    void request(const QByteArray& line);
    void oversizedRequest(std::int64_t bytes);
    void stdinClosed();
    void exited(int code);
    // A request for the update feed and how it was answered; `refusal` empty when it was served.
    void feedRequest(const std::string& path, int status, const std::string& refusal);

private:
    void append(const Json& event);

    QFile file_;
    std::int64_t pid_;
};

} // namespace agentsim
