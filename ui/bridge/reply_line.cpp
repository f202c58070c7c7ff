#include "bridge/reply_line.h"

#include "bridge/utf8.h"

namespace travaline {

namespace {

// Counts bracket depth outside strings, so a hostile line cannot make later recursive
// walks (comparison, printing) run out of stack.
bool nestsDeeperThan(std::string_view line, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : line) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

std::optional<std::int64_t> replyId(const Json& reply) {
    const auto it = reply.find("id");
    if (it == reply.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (it->is_number_integer()) return it->get<std::int64_t>();
    return std::nullopt;
}

BridgeFailure failureOf(const Json& reply) {
    const auto it = reply.find("error");
    // A missing, null or malformed "error" all mean the agent gave no usable code. The
    // malformed case fails at once rather than leaving the caller to wait for its time-out.
    if (it != reply.end() && it->is_string()) return BridgeFailure{it->get<std::string>()};
    return BridgeFailure{kLocalServiceUnavailable};
}

} // namespace

std::optional<ReplyLine> parseReplyLine(std::string_view line) {
    const auto units = utf16LengthOfStrictUtf8(line);
    if (!units || *units > kMaxReplyLineUnits) return std::nullopt;
    if (nestsDeeperThan(line, kMaxReplyNesting)) return std::nullopt;

    Json reply = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!reply.is_object()) return std::nullopt;
    const auto id = replyId(reply);
    if (!id) return std::nullopt;

    const auto ok = reply.find("ok");
    const auto data = reply.find("data");
    const bool succeeded = ok != reply.end() && ok->is_boolean() && ok->get<bool>();
    if (succeeded && data != reply.end() && data->is_object()) {
        return ReplyLine{*id, std::move(*data)};
    }
    return ReplyLine{*id, failureOf(reply)};
}

} // namespace travaline
