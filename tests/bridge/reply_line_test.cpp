/*
 * Checks the text layer of the agent protocol without starting a process. Reply lines go through
 * parseReplyLine, which yields nothing for a line that cannot be tied to a request, and otherwise
 * an id with either data or a failure code. That split matters to callers: a line with an id
 * settles its request at once, while a refused line leaves it waiting. Further tests cover the
 * length limit in UTF-16 units, the strict UTF-8 counter behind it, and the exact bytes of request
 * lines.
 */
#include "bridge/reply_line.h"
#include "bridge/request_line.h"
#include "bridge/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace travaline {
namespace {

// When handled is false the line must give no reply at all, and code is not looked at. Rows that
// are handled must use id 7, and successful ones must carry "x":1 in their data, because the test
// body checks for both.
struct ReplyCase {
    const char* name;
    std::string line;
    bool handled;
    std::string code; // empty: success with data
};

void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReplyLineTest : public testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyLineTest, ReadsReply) {
    const ReplyCase& c = GetParam();
    const auto reply = parseReplyLine(c.line);
    // Fatal on purpose: the lines below read the reply, which must not happen if it is absent
    // against expectation.
    ASSERT_EQ(reply.has_value(), c.handled);
    if (!reply)
        return;
    EXPECT_EQ(reply->id, 7);
    if (c.code.empty()) {
        ASSERT_TRUE(std::holds_alternative<Json>(reply->outcome));
        // The default of 0 makes a missing "x" fail in the same way as a wrong one.
        EXPECT_EQ(std::get<Json>(reply->outcome).value("x", 0), 1);
    } else {
        ASSERT_TRUE(std::holds_alternative<BridgeFailure>(reply->outcome));
        EXPECT_EQ(std::get<BridgeFailure>(reply->outcome).code, c.code);
    }
}

// Puts the arrays inside two objects, so deep(60) is 62 levels in all. The text before the
// brackets is 36 characters long: deep(100).substr(0, 150) thus keeps all 100 opening brackets but
// only 14 closing ones, giving a line that is both too deep and cut short.
std::string deep(int levels) {
    return R"({"id":7,"ok":true,"data":{"x":1,"d":)" + std::string(levels, '[') +
           std::string(levels, ']') + "}}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplyLineTest,
    testing::Values(
        ReplyCase{"success", R"({"id":7,"ok":true,"data":{"x":1}})", true, ""},
        ReplyCase{"extra_members_ignored", R"({"extra":[1],"id":7,"data":{"x":1},"ok":true})", true,
                  ""},
        ReplyCase{"ok_without_data", R"({"id":7,"ok":true})", true, "local_service_unavailable"},
        ReplyCase{"ok_with_error_no_data", R"({"id":7,"ok":true,"error":"x_code"})", true,
                  "x_code"},
        ReplyCase{"data_not_object", R"({"id":7,"ok":true,"data":[1]})", true,
                  "local_service_unavailable"},
        ReplyCase{"error_code", R"({"id":7,"ok":false,"error":"rate_limited"})", true,
                  "rate_limited"},
        ReplyCase{"error_null", R"({"id":7,"ok":false,"error":null})", true,
                  "local_service_unavailable"},
        ReplyCase{"ok_as_string", R"({"id":7,"ok":"true","data":{"x":1}})", true,
                  "local_service_unavailable"},
        // A code that is neither text nor null fails the request at once instead of by time-out.
        ReplyCase{"error_number", R"({"id":7,"ok":false,"error":5})", true,
                  "local_service_unavailable"},
        ReplyCase{"not_json", "{\"id\":7,", false, ""}, ReplyCase{"not_object", "[7]", false, ""},
        ReplyCase{"no_id", R"({"ok":true,"data":{}})", false, ""},
        ReplyCase{"id_as_text", R"({"id":"7","ok":true,"data":{}})", false, ""},
        ReplyCase{"id_fraction", R"({"id":7.5,"ok":true,"data":{}})", false, ""},
        ReplyCase{"invalid_utf8", "{\"id\":7,\"ok\":true,\"data\":{\"x\":1,\"s\":\"\xff\"}}", false,
                  ""},
        ReplyCase{"overlong_utf8", "{\"id\":7,\"ok\":true,\"data\":{\"x\":1,\"s\":\"\xc0\xaf\"}}",
                  false, ""},
        ReplyCase{"nesting_allowed", deep(60), true, ""},
        // Too deep to keep: its request fails at once, but only a well-formed object names one.
        ReplyCase{"nesting_refused", deep(30000), true, "local_service_unavailable"},
        ReplyCase{"nesting_refused_inner_id_only", R"({"ok":true,"data":)" + deep(100) + "}", false,
                  ""},
        ReplyCase{"nesting_refused_truncated", deep(100).substr(0, 150), false, ""},
        ReplyCase{"nesting_refused_array", "[" + deep(100) + "]", false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Pads a success reply so the line is exactly `units` UTF-16 units, using "é" (two bytes,
// one unit) so bytes and units differ.
std::string replyOfUnits(std::size_t units) {
    const std::string head = R"({"id":7,"ok":true,"data":{"x":1},"pad":")";
    const std::string tail = "\"}";
    std::string line = head;
    // Head and tail are 42 ASCII characters, one unit each, and every pass adds one unit but two
    // bytes. For 45 units the loop adds three characters and the line is 48 bytes long. A request
    // below 42 still returns the bare 42.
    for (std::size_t i = head.size() + tail.size(); i < units; ++i)
        line += "\xc3\xa9";
    return line + tail;
}

TEST(ReplyLine, LengthLimitCountsUtf16Units) {
    const std::string exact = replyOfUnits(kMaxReplyLineUnits);
    // Checks the helper first, so that a miscounted pad is not mistaken for a parser error. The
    // line has more bytes than the limit, so a limit counted in bytes would refuse it.
    ASSERT_EQ(utf16LengthOfStrictUtf8(exact), kMaxReplyLineUnits);
    EXPECT_TRUE(parseReplyLine(exact).has_value());
    EXPECT_FALSE(parseReplyLine(replyOfUnits(kMaxReplyLineUnits + 1)).has_value());
}

TEST(Utf8, CountsSurrogatePairsAsTwoUnitsAndRejectsInvalidForms) {
    // The characters take 1, 2, 3 and 4 bytes and count as 1 + 1 + 1 + 2 units.
    EXPECT_EQ(utf16LengthOfStrictUtf8("a\xc3\xa9\xe4\xb8\xad\xf0\x9f\x98\x80"), 5u);
    // In order: an encoded surrogate, a code point above U+10FFFF, an overlong form, a sequence
    // cut short and a stray continuation byte.
    for (const char* bad : {"\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe0\x80\xaf", "\xc3", "\x80"}) {
        EXPECT_FALSE(utf16LengthOfStrictUtf8(bad).has_value()) << bad;
    }
}

TEST(RequestLine, IsCompactOrderedAndKeepsNonAsciiAsUtf8) {
    EXPECT_EQ(encodeRequestLine(1, "snapshot", Json::object()),
              "{\"id\":1,\"command\":\"snapshot\",\"data\":{}}\n");
    // Null data must be written as an empty object, the same as data given as one.
    EXPECT_EQ(encodeRequestLine(2, "snapshot", Json()),
              "{\"id\":2,\"command\":\"snapshot\",\"data\":{}}\n");
    Json data = Json::object();
    data["uri"] = "com.travaline.windows:/authorize?name=\xd8\xaa&x=\"q\"";
    // Added after "uri" though it sorts before it, so the expected line shows that members keep
    // insertion order.
    data["b"] = 1;
    EXPECT_EQ(encodeRequestLine(3, "complete_login", data),
              "{\"id\":3,\"command\":\"complete_login\",\"data\":{\"uri\":\"com.travaline.windows:/"
              "authorize?name=\xd8\xaa&x=\\\"q\\\"\",\"b\":1}}\n");
}

} // namespace
} // namespace travaline
