#pragma once

#include "json_util.h"
#include "reply_rule.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace agentsim {

// The simulator's pacing; a scenario may override each value.
struct Timing {
    std::int64_t connectMs = 2000;
    std::int64_t reconnectMs = 1200;
    std::int64_t latencyMs = 0;
    std::int64_t loginTimeoutMs = std::int64_t{10} * 60 * 1000;
};

struct ShowWindowOverride {
    std::optional<int> exitCode;
    std::int64_t delayMs = 0;
    bool hang = false;
};

// A script of faults and starting conditions for tests and demos. Without a file every request
// is answered normally.
class Scenario {
public:
    // A missing file gives the normal behaviour; an unreadable or malformed one throws.
    static Scenario fromFile(const QString& path);
    static Scenario fromJson(const Json& document);

    const Timing& timing() const { return timing_; }
    const Json& initialState() const { return initialState_; }
    std::int64_t stderrFloodBytes() const { return stderrFloodBytes_; }
    const std::optional<ShowWindowOverride>& showWindow() const { return showWindow_; }
    // The setup program offered as an update; empty when the scenario names none.
    const QString& updateSetup() const { return updateSetup_; }

    // The rule for the n-th request (from 1) of a command in this process, or none.
    const ReplyRule* ruleFor(const std::string& command, std::int64_t requestNumber) const;

private:
    // A single rule for every request, or one entry per request with gaps for normal replies.
    struct CommandRules {
        std::optional<ReplyRule> every;
        std::vector<std::optional<ReplyRule>> sequence;
    };

    Timing timing_;
    Json initialState_ = Json::object();
    std::int64_t stderrFloodBytes_ = 0;
    std::optional<ShowWindowOverride> showWindow_;
    QString updateSetup_;
    std::map<std::string, CommandRules> commands_;
};

} // namespace agentsim
