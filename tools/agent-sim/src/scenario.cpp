/*
 * Reads a JSON scenario into a Scenario object and picks the scripted rule for a given request.
 * Control runs from fromFile through fromJson to the member parsers, and ruleFor later looks up
 * the commands table they filled. Parsing is strict: an unknown member or a wrong type throws
 * ScenarioError with the member's name, so a misspelt key cannot pass as normal behaviour. Members
 * left out keep the defaults of their structs.
 */
#include "scenario.h"

#include <QFile>

namespace agentsim {

namespace {

Timing parseTiming(const Json& object) {
    if (!object.is_object()) {
        throw ScenarioError("timing must be an object");
    }
    Timing timing;
    for (const auto& [key, value] : object.items()) {
        // The dotted name goes into the error text, so a bad latency_ms is reported as
        // timing.latency_ms.
        const std::string at = "timing." + key;
        if (key == "connect_ms") {
            timing.connectMs = nonNegativeInteger(value, at);
        } else if (key == "reconnect_ms") {
            timing.reconnectMs = nonNegativeInteger(value, at);
        } else if (key == "latency_ms") {
            timing.latencyMs = nonNegativeInteger(value, at);
        } else if (key == "login_timeout_ms") {
            timing.loginTimeoutMs = nonNegativeInteger(value, at);
        } else {
            throw ScenarioError(at + " is not a timing member");
        }
    }
    return timing;
}

ShowWindowOverride parseShowWindow(const Json& object) {
    if (!object.is_object()) {
        throw ScenarioError("show_window must be an object");
    }
    ShowWindowOverride result;
    for (const auto& [key, value] : object.items()) {
        const std::string at = "show_window." + key;
        if (key == "exit_code") {
            const std::int64_t code = nonNegativeInteger(value, at);
            // Checked while still 64 bits wide, so the cast to int below cannot change the value:
            // 255 passes, 256 throws.
            if (code > 255) {
                throw ScenarioError(at + " must be from 0 to 255");
            }
            result.exitCode = static_cast<int>(code);
        } else if (key == "delay_ms") {
            result.delayMs = nonNegativeInteger(value, at);
        } else if (key == "hang") {
            if (!value.is_boolean()) {
                throw ScenarioError(at + " must be true or false");
            }
            result.hang = value.get<bool>();
        } else {
            throw ScenarioError(at + " is not a show_window member");
        }
    }
    return result;
}

} // namespace

Scenario Scenario::fromFile(const QString& path) {
    QFile file(path);
    // Only an absent file counts as no scenario; one that exists but cannot be opened throws
    // below.
    if (path.isEmpty() || !file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        throw ScenarioError("cannot read " + path.toStdString() + ": " +
                            file.errorString().toStdString());
    }
    const QByteArray text = file.readAll();
    // The last two arguments turn parse exceptions off and let the text contain comments. A syntax
    // error therefore comes back as a discarded value, which the next check turns into a
    // ScenarioError naming the file.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false, true);
    if (document.is_discarded()) {
        throw ScenarioError(path.toStdString() + " is not valid JSON");
    }
    return fromJson(document);
}

Scenario Scenario::fromJson(const Json& document) {
    if (!document.is_object()) {
        throw ScenarioError("a scenario must be a JSON object");
    }
    Scenario scenario;
    for (const auto& [key, value] : document.items()) {
        if (key == "timing") {
            scenario.timing_ = parseTiming(value);
        } else if (key == "state") {
            if (!value.is_object()) {
                throw ScenarioError("state must be an object");
            }
            // Only the outer type is checked here; the members inside are stored as they stand.
            scenario.initialState_ = value;
        } else if (key == "stderr_flood_bytes") {
            scenario.stderrFloodBytes_ = nonNegativeInteger(value, key);
        } else if (key == "show_window") {
            scenario.showWindow_ = parseShowWindow(value);
        } else if (key == "update_setup") {
            if (!value.is_string() || value.get<std::string>().empty()) {
                throw ScenarioError("update_setup must be the path of a setup program");
            }
            scenario.updateSetup_ = QString::fromStdString(value.get<std::string>());
        } else if (key == "commands") {
            if (!value.is_object()) {
                throw ScenarioError("commands must be an object");
            }
            for (const auto& [command, rules] : value.items()) {
                const std::string at = "commands." + command;
                CommandRules parsed;
                if (rules.is_array()) {
                    for (std::size_t i = 0; i < rules.size(); ++i) {
                        if (rules[i].is_null()) {
                            // A null entry still takes its place in the sequence, because ruleFor
                            // finds rules by position. In [null, {...}] the first request is
                            // answered normally and the second gets the rule.
                            parsed.sequence.emplace_back();
                        } else {
                            parsed.sequence.emplace_back(
                                parseReplyRule(rules[i], at + "[" + std::to_string(i) + "]"));
                        }
                    }
                } else {
                    // Anything but an array goes to parseReplyRule as the single rule for all
                    // requests of the command.
                    parsed.every = parseReplyRule(rules, at);
                }
                scenario.commands_.emplace(command, std::move(parsed));
            }
        } else {
            throw ScenarioError(key + " is not a scenario member");
        }
    }
    return scenario;
}

// The returned pointer refers into commands_, so it is valid only while this Scenario lives and is
// not assigned to.
const ReplyRule* Scenario::ruleFor(const std::string& command, std::int64_t requestNumber) const {
    auto found = commands_.find(command);
    if (found == commands_.end()) {
        // "*" stands in only for commands with no entry of their own. A command whose own sequence
        // has run out, or has a gap at this request, gets no rule and does not fall back to "*".
        found = commands_.find("*");
    }
    if (found == commands_.end()) {
        return nullptr;
    }
    const CommandRules& rules = found->second;
    if (rules.every) {
        return &*rules.every;
    }
    // Request 1 maps to index 0. A request number of 0 would wrap to a huge index, but the test
    // for numbers below 1 comes first and returns no rule. With two entries, request 3 gives index
    // 2, which is past the end, so it is answered normally.
    const auto index = static_cast<std::size_t>(requestNumber - 1);
    if (requestNumber < 1 || index >= rules.sequence.size() || !rules.sequence[index]) {
        return nullptr;
    }
    return &*rules.sequence[index];
}

} // namespace agentsim
