#pragma once

#include "command_handlers.h"
#include "request_log.h"
#include "scenario.h"
#include "stream_writer.h"

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace agentsim {

// Serves one client: parses each request line, applies the scenario's rule for it, runs the
// command and writes the reply. Requests are independent, so a delayed reply never holds up the
// ones after it.
class BridgeServer : public QObject {
public:
    using ExitHandler = std::function<void(int code)>;

    BridgeServer(const Scenario& scenario, CommandHandlers& handlers, RequestLog& log,
                 ExitHandler exitAtOnce, QObject* parent = nullptr);

    void handleLine(const QByteArray& line);

private:
    void run(const Json& id, const std::string& command, const Json& data, const ReplyRule* rule);
    void finish(const Json& id, const Outcome& outcome, const ReplyRule* rule);

    const Scenario& scenario_;
    CommandHandlers& handlers_;
    RequestLog& log_;
    ExitHandler exitAtOnce_;
    ReplyWriter writer_;
    std::map<std::string, std::int64_t> requestCounts_;
};

} // namespace agentsim
