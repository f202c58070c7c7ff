/*
 * Turns one JSON object of a scenario into a ReplyRule and rejects whatever it does not
 * understand. parseReplyRule walks the members and passes most values to a helper that checks the
 * type and range. The text in `where` grows with the path, so an error names its place: "rule"
 * becomes "rule.delay_ms". Absent members keep the defaults of ReplyRule.
 */
#include "reply_rule.h"

#include <cctype>

namespace agentsim {

namespace {

bool flag(const Json& value, const std::string& where) {
    if (!value.is_boolean()) {
        throw ScenarioError(where + " must be true or false");
    }
    return value.get<bool>();
}

std::string text(const Json& value, const std::string& where) {
    if (!value.is_string()) {
        throw ScenarioError(where + " must be a string");
    }
    return value.get<std::string>();
}

// Spaces may separate digits: "FF 0A" gives two bytes, while "FF 0" has three digits and is
// refused. The checks come before fromHex because it skips invalid characters instead of reporting
// them.
QByteArray hexBytes(const Json& value, const std::string& where) {
    QByteArray digits;
    for (const char c : text(value, where)) {
        if (c == ' ') {
            continue;
        }
        // The cast is needed because isxdigit is undefined for negative values, which a char above
        // 0x7F can be.
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            throw ScenarioError(where + " must hold hexadecimal digits");
        }
        digits.append(c);
    }
    if (digits.size() % 2 != 0) {
        throw ScenarioError(where + " must hold an even number of hexadecimal digits");
    }
    return QByteArray::fromHex(digits);
}

// An empty string is allowed and leaves the reply without a terminator.
std::string lineEnd(const Json& value, const std::string& where) {
    std::string end = text(value, where);
    if (end != "\n" && end != "\r\n" && end != "\r" && !end.empty()) {
        throw ScenarioError(where + R"( must be "\n", "\r\n", "\r" or "")");
    }
    return end;
}

// Reads true as exit code 0. 255 passes, while 256, -1 and false are refused; parseReplyRule
// filters out false beforehand.
int exitCode(const Json& value, const std::string& where) {
    if (value.is_boolean() && value.get<bool>()) {
        return 0;
    }
    if (value.is_number_integer()) {
        const auto code = value.get<std::int64_t>();
        if (code >= 0 && code <= 255) {
            return static_cast<int>(code);
        }
    }
    throw ScenarioError(where + " must be true or an exit code from 0 to 255");
}

} // namespace

// Zero is allowed, but 3.0 is refused because JSON parsing makes it a floating-point number. An
// integer from 2^63 up turns negative in the conversion to 64 signed bits and is refused as well.
std::int64_t nonNegativeInteger(const Json& value, const std::string& where) {
    if (!value.is_number_integer() || value.get<std::int64_t>() < 0) {
        throw ScenarioError(where + " must be a non-negative integer");
    }
    return value.get<std::int64_t>();
}

ReplyRule parseReplyRule(const Json& object, const std::string& where) {
    if (!object.is_object()) {
        throw ScenarioError(where + " must be an object or null");
    }
    ReplyRule rule;
    const std::string memberOf = where + ".";
    for (const auto& [key, value] : object.items()) {
        const std::string at = memberOf + key;
        if (key == "delay_ms") {
            rule.delayMs = nonNegativeInteger(value, at);
        } else if (key == "error") {
            // Taken without a type check, like ok and data below, so a scenario can script replies
            // whose members have an unexpected type.
            rule.error = value;
        } else if (key == "ok") {
            rule.ok = value;
        } else if (key == "data") {
            rule.data = value;
        } else if (key == "omit_data") {
            rule.omitData = flag(value, at);
        } else if (key == "no_reply") {
            rule.noReply = flag(value, at);
        } else if (key == "raw") {
            rule.raw = text(value, at);
        } else if (key == "raw_hex") {
            rule.rawBytes = hexBytes(value, at);
        } else if (key == "invalid_utf8") {
            rule.invalidUtf8 = flag(value, at);
        } else if (key == "pad_to") {
            rule.padTo = nonNegativeInteger(value, at);
        } else if (key == "line_end") {
            rule.lineEnd = lineEnd(value, at);
        } else if (key == "twice") {
            rule.twice = flag(value, at);
        } else if (key == "stderr_bytes") {
            rule.stderrBytes = nonNegativeInteger(value, at);
        } else if (key == "close_stdout") {
            rule.closeStdout = flag(value, at);
        } else if (key == "exit") {
            // false means the same as leaving the member out, so exitCode stays unset; testing
            // only for presence would turn false into an error.
            if (!(value.is_boolean() && !value.get<bool>())) {
                rule.exitCode = exitCode(value, at);
            }
        } else {
            // A misspelt member stops the scenario from loading instead of silently having no
            // effect.
            throw ScenarioError(at + " is not a rule member");
        }
    }
    // Checked after the loop because the two may come in either order. Each defines the whole
    // body, and composeReplyLine would use raw_hex and ignore raw.
    if (rule.raw && rule.rawBytes) {
        throw ScenarioError(where + " cannot have both raw and raw_hex");
    }
    return rule;
}

} // namespace agentsim
