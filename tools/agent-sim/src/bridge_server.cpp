/*
 * Answers JSON requests, one per line, and lets the scenario's rules bend the replies. handleLine
 * checks the request, picks its rule and waits out any delay; run takes the outcome from the rule
 * or the handlers; finish writes it and applies the rule's closing or exit. As delays can differ,
 * replies may leave out of order, matched only by id.
 */
#include "bridge_server.h"

#include "reply_line.h"

#include <QTimer>

#include <utility>

namespace agentsim {

BridgeServer::BridgeServer(const Scenario& scenario, CommandHandlers& handlers, RequestLog& log,
                           ExitHandler exitAtOnce, QObject* parent)
    : QObject(parent), scenario_(scenario), handlers_(handlers), log_(log),
      exitAtOnce_(std::move(exitAtOnce)) {}

void BridgeServer::handleLine(const QByteArray& line) {
    log_.request(line);
    // With exceptions off, malformed text parses to a discarded value, which is no object.
    const Json request = Json::parse(line.begin(), line.end(), nullptr, false);
    if (!request.is_object()) {
        return;
    }
    // Without an id there is nobody to answer, so the request is dropped.
    const Json& id = member(request, "id");
    if (id.is_null()) {
        return;
    }
    const Json& command = member(request, "command");
    if (!command.is_string()) {
        finish(id, Outcome::failure("invalid_request"), nullptr);
        return;
    }
    const std::string name = command.get<std::string>();
    // Counted per command name from 1, before the data is checked, so a request with bad data
    // still uses up a number.
    const ReplyRule* rule = scenario_.ruleFor(name, ++requestCounts_[name]);
    if (rule != nullptr && rule->stderrBytes > 0) {
        floodStandardError(rule->stderrBytes);
    }
    const std::int64_t delay = scenario_.timing().latencyMs + (rule ? rule->delayMs : 0);
    const Json data = member(request, "data");
    if (delay <= 0) {
        run(id, name, data, rule);
        return;
    }
    // The parsed request is gone when the timer fires, so its parts are copied; the rule is only a
    // pointer and must still exist then.
    QTimer::singleShot(std::chrono::milliseconds(delay), Qt::PreciseTimer, this,
                       [this, id, name, data, rule] { run(id, name, data, rule); });
}

void BridgeServer::run(const Json& id, const std::string& command, const Json& data,
                       const ReplyRule* rule) {
    // A replacing rule is applied first, so the handler isn't called at all.
    if (rule != nullptr && rule->replacesOutcome()) {
        finish(id, Outcome::failure(rule->error.value_or(Json())), rule);
        return;
    }
    if (!data.is_null() && !data.is_object()) {
        finish(id, Outcome::failure("invalid_request"), rule);
        return;
    }
    handlers_.handle(command, data.is_object() ? data : Json::object(),
                     [this, id, rule](const Outcome& outcome) { finish(id, outcome, rule); });
}

void BridgeServer::finish(const Json& id, const Outcome& outcome, const ReplyRule* rule) {
    if (rule == nullptr || !rule->noReply) {
        const QByteArray line = composeReplyLine(id, outcome, rule);
        writer_.write(line);
        if (rule != nullptr && rule->twice) {
            writer_.write(line);
        }
    }
    // Closing and exiting come after the reply, and also happen when the rule suppresses it.
    if (rule != nullptr && rule->closeStdout) {
        writer_.closeOutput();
    }
    if (rule != nullptr && rule->exitCode) {
        exitAtOnce_(*rule->exitCode);
    }
}

} // namespace agentsim
