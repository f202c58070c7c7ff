// The agent's output as the client reads it: split into lines across arbitrary chunk
// boundaries, then each line read as a reply. Checks the splitting against a plain reading of
// the framing rules, and each reply against the protocol's rules read once more here.

#include "bridge/line_splitter.h"
#include "bridge/reply_line.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using travaline::BridgeFailure;
using travaline::Json;
using travaline::kMaxReplyLineBytes;
using travaline::kMaxReplyLineUnits;
using travaline::kMaxReplyNesting;

void require(bool condition) {
    if (!condition)
        std::abort();
}

// LF, CR LF and a lone CR end a line; a last line without one ends with the stream. Lines
// longer than the limit are dropped whole.
std::vector<std::string> expectedLines(std::string_view stream, std::size_t limit) {
    std::vector<std::string> lines;
    std::string current;
    bool any = false;
    for (std::size_t at = 0; at < stream.size(); ++at) {
        const char byte = stream[at];
        if (byte == '\r' || byte == '\n') {
            if (current.size() <= limit)
                lines.push_back(current);
            current.clear();
            any = false;
            if (byte == '\r' && at + 1 < stream.size() && stream[at + 1] == '\n')
                ++at;
            continue;
        }
        current.push_back(byte);
        any = true;
    }
    if (any && current.size() <= limit)
        lines.push_back(current);
    return lines;
}

// Depth of the deepest object or array, seen by the library's own event parser, which keeps
// its state on the heap and so cannot be made to recurse by deep input.
class DepthReader : public nlohmann::json_sax<Json> {
public:
    int depth = 0;
    int deepest = 0;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return leave(); }
    bool start_array(std::size_t) override { return enter(); }
    bool end_array() override { return leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool enter() {
        deepest = std::max(deepest, ++depth);
        return true;
    }
    bool leave() {
        --depth;
        return true;
    }
};

// UTF-16 code units of text the JSON parser has already found to be valid UTF-8: one per
// character, two for those beyond the basic plane (four-byte sequences).
std::size_t utf16Units(std::string_view text) {
    std::size_t units = 0;
    for (const unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80)
            ++units;
        if (byte >= 0xF0)
            ++units;
    }
    return units;
}

void checkReply(const std::string& line) {
    const auto reply = travaline::parseReplyLine(line);

    DepthReader depth;
    const bool isJson = Json::sax_parse(line, &depth, nlohmann::detail::input_format_t::json,
                                        /*strict=*/true, /*ignore_comments=*/false);
    if (!isJson || depth.deepest > kMaxReplyNesting || utf16Units(line) > kMaxReplyLineUnits) {
        require(!reply);
        return;
    }
    const Json read = Json::parse(line);
    const auto id = read.is_object() ? read.find("id") : read.end();
    const bool hasId = read.is_object() && id != read.end() && id->is_number_integer() &&
                       (!id->is_number_unsigned() ||
                        id->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX));
    require(hasId == reply.has_value());
    if (!reply)
        return;
    require(reply->id == id->get<std::int64_t>());

    const auto ok = read.find("ok");
    const auto data = read.find("data");
    if (ok != read.end() && *ok == true && data != read.end() && data->is_object()) {
        const Json* given = std::get_if<Json>(&reply->outcome);
        require(given != nullptr && *given == *data);
        return;
    }
    const BridgeFailure* failure = std::get_if<BridgeFailure>(&reply->outcome);
    require(failure != nullptr);
    const auto error = read.find("error");
    require(failure->code == (error != read.end() && error->is_string()
                                  ? error->get<std::string>()
                                  : std::string(travaline::kLocalServiceUnavailable)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // A small limit as well as the real one, so that dropping long lines is reached often.
    const std::size_t limit =
        data.ConsumeBool() ? kMaxReplyLineBytes : data.ConsumeIntegralInRange<std::size_t>(0, 64);
    std::vector<std::size_t> cuts;
    for (int cut = data.ConsumeIntegralInRange<int>(0, 8); cut > 0; --cut)
        cuts.push_back(data.ConsumeIntegralInRange<std::size_t>(1, 32));
    const std::string stream = data.ConsumeRemainingBytesAsString();

    travaline::LineSplitter splitter(limit);
    std::vector<std::string> lines;
    std::string_view rest = stream;
    for (std::size_t cut : cuts) {
        const std::size_t take = std::min(cut, rest.size());
        splitter.feed(rest.substr(0, take), lines);
        rest.remove_prefix(take);
    }
    splitter.feed(rest, lines);
    splitter.finish(lines);
    require(lines == expectedLines(stream, limit));

    for (const std::string& line : lines)
        checkReply(line);
    return 0;
}
