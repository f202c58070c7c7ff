#include "bridge/reply_line.h"

#include "bridge/utf8.h"

#include <cstddef>
#include <string>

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
            if (++depth > limit)
                return true;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return false;
}

std::optional<std::int64_t> replyId(const Json& reply) {
    const auto it = reply.find("id");
    if (it == reply.end())
        return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(INT64_MAX))
            return std::nullopt;
        return static_cast<std::int64_t>(value);
    }
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    return std::nullopt;
}

// Reads only the top-level "id" of a line too deep to keep, without building the values; the
// parser itself does not recurse. Nothing comes back unless the line is a JSON object.
class TopLevelId {
public:
    static std::optional<std::int64_t> of(std::string_view line) {
        TopLevelId reader;
        if (!Json::sax_parse(line, &reader) || !reader.isObject)
            return std::nullopt;
        return reader.id;
    }

    bool null() { return scalar(); }
    bool boolean(bool) { return scalar(); }
    bool number_integer(Json::number_integer_t value) {
        if (idNext)
            id = value;
        return scalar();
    }
    bool number_unsigned(Json::number_unsigned_t value) {
        if (idNext && value <= static_cast<std::uint64_t>(INT64_MAX)) {
            id = static_cast<std::int64_t>(value);
        }
        return scalar();
    }
    bool number_float(Json::number_float_t, const Json::string_t&) { return scalar(); }
    bool string(Json::string_t&) { return scalar(); }
    bool binary(Json::binary_t&) { return scalar(); }
    bool start_object(std::size_t) { return open(true); }
    bool start_array(std::size_t) { return open(false); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(Json::string_t& name) {
        idNext = depth == 1 && name == "id";
        // A repeated "id" counts with its last value, as in a parsed reply.
        if (idNext)
            id.reset();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::json::exception&) {
        return false;
    }

private:
    bool scalar() {
        idNext = false;
        return true;
    }
    bool open(bool object) {
        if (depth == 0)
            isObject = object;
        idNext = false;
        ++depth;
        return true;
    }
    bool close() {
        --depth;
        return true;
    }

    int depth = 0;
    bool isObject = false;
    bool idNext = false;
    std::optional<std::int64_t> id;
};

BridgeFailure failureOf(const Json& reply) {
    const auto it = reply.find("error");
    // A missing, null or malformed "error" all mean the agent gave no usable code. The
    // malformed case fails at once rather than leaving the caller to wait for its time-out.
    if (it != reply.end() && it->is_string())
        return BridgeFailure{it->get<std::string>()};
    return BridgeFailure{kLocalServiceUnavailable};
}

} // namespace

std::optional<ReplyLine> parseReplyLine(std::string_view line) {
    const auto units = utf16LengthOfStrictUtf8(line);
    if (!units || *units > kMaxReplyLineUnits)
        return std::nullopt;
    if (nestsDeeperThan(line, kMaxReplyNesting)) {
        // Unusable, but its request learns that now rather than at its time-out.
        const auto id = TopLevelId::of(line);
        if (!id)
            return std::nullopt;
        return ReplyLine{*id, BridgeFailure{kLocalServiceUnavailable}};
    }

    Json reply = Json::parse(line, nullptr, /*allow_exceptions=*/false);
    if (!reply.is_object())
        return std::nullopt;
    const auto id = replyId(reply);
    if (!id)
        return std::nullopt;

    const auto ok = reply.find("ok");
    const auto data = reply.find("data");
    const bool succeeded = ok != reply.end() && ok->is_boolean() && ok->get<bool>();
    if (succeeded && data != reply.end() && data->is_object()) {
        return ReplyLine{*id, std::move(*data)};
    }
    return ReplyLine{*id, failureOf(reply)};
}

} // namespace travaline
