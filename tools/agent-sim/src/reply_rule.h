#pragma once

#include "json_util.h"

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

namespace agentsim {

// A scenario file that cannot be used as written; the message names the offending member.
class ScenarioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// How one request is answered when a scenario scripts it. Every member is optional; the defaults
// leave the normal behaviour untouched.
struct ReplyRule {
    std::int64_t delayMs = 0;
    std::optional<Json> error;
    std::optional<Json> ok;
    std::optional<Json> data;
    bool omitData = false;
    bool noReply = false;
    std::optional<std::string> raw;
    std::optional<QByteArray> rawBytes;
    bool invalidUtf8 = false;
    std::optional<std::int64_t> padTo;
    std::string lineEnd = "\n";
    bool twice = false;
    std::int64_t stderrBytes = 0;
    bool closeStdout = false;
    std::optional<int> exitCode;

    // An error or a raw line stands in for the command's outcome, so the command is not carried
    // out; every other member only shapes the reply of a command that did run.
    bool replacesOutcome() const { return error.has_value() || raw.has_value() || rawBytes; }
};

// Reads one rule object; `where` names it in error messages.
ReplyRule parseReplyRule(const Json& object, const std::string& where);

// Shared by the scenario parser: a non-negative integer member.
std::int64_t nonNegativeInteger(const Json& value, const std::string& where);

} // namespace agentsim
