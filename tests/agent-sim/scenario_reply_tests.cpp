/*
 * Checks the bytes an agent writes when a scenario rule shapes its reply. Each test puts one rule
 * on the snapshot command, runs an agent with a single request of id 1 and examines its standard
 * output. A table of cases is compared byte for byte, while the plain tests after it look at
 * positions, lengths and parsed content, as those replies carry real or padded data.
 */
#include "agent_process.h"

#include <QString>

#include <gtest/gtest.h>

using namespace agentsimtest;

namespace {

// The exact bytes written for one scripted "snapshot" request with id 1.
QByteArray replyBytes(const Json& rule) {
    SimEnv env(Json{{"commands", {{"snapshot", rule}}}});
    // Collects the output of the whole run instead of reading a line, so replies without a
    // newline, or written twice, arrive complete.
    const Finished end =
        runAgent(env, {"--ui-bridge"}, "{\"id\":1,\"command\":\"snapshot\",\"data\":{}}\n");
    EXPECT_EQ(end.exitCode, 0) << end.err.toStdString();
    return end.out;
}

// Needs a line that ends in a newline, since chopped(1) drops the last byte whatever it is.
Json parsedLine(const QByteArray& bytes) {
    EXPECT_TRUE(bytes.endsWith('\n')) << bytes.toStdString();
    return Json::parse(bytes.chopped(1).toStdString());
}

struct ShapeCase {
    const char* name;
    Json rule;
    QByteArray expected;
};

// GoogleTest finds this function by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const ShapeCase& shape, std::ostream* out) {
    *out << shape.name;
}

class ReplyShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ReplyShape, IsWrittenExactly) {
    EXPECT_EQ(replyBytes(GetParam().rule), GetParam().expected);
}

// An error alone gives ok false, but an explicit ok wins over that, and {id} is filled in wherever
// it stands in raw text. The RawHex result is given its length: 8 bytes of text, FF and the
// newline make 10. The literal in RawWithInvalidUtf8 is split before b because b is a hex digit
// and would otherwise be read as part of the \xfe escape.
INSTANTIATE_TEST_SUITE_P(
    Rules, ReplyShape,
    ::testing::Values(
        ShapeCase{"NonStringError", {{"error", 42}}, "{\"id\":1,\"ok\":false,\"error\":42}\n"},
        ShapeCase{"ErrorWithOk",
                  {{"error", "rate_limited"}, {"ok", true}},
                  "{\"id\":1,\"ok\":true,\"error\":\"rate_limited\"}\n"},
        ShapeCase{"DataReplaced", {{"data", {1, 2}}}, "{\"id\":1,\"ok\":true,\"data\":[1,2]}\n"},
        ShapeCase{"DataOmitted", {{"omit_data", true}}, "{\"id\":1,\"ok\":true}\n"},
        ShapeCase{
            "RawWithId", {{"raw", "{\"id\":{id},\"ok\":true} {id}"}}, "{\"id\":1,\"ok\":true} 1\n"},
        ShapeCase{"RawHex",
                  {{"raw_hex", "7b 22 69 64 22 3a 31 7d ff"}},
                  QByteArray("{\"id\":1}\xff\n", 10)},
        ShapeCase{
            "RawWithInvalidUtf8",
            {{"raw", "{\"id\":{id},\"ok\":true,\"data\":{\"a\":\"b\"}}"}, {"invalid_utf8", true}},
            QByteArray("{\"id\":1,\"ok\":true,\"data\":{\"a\":\"\xff\xfe"
                       "b\"}}\n")},
        ShapeCase{"CarriageReturnLineFeed",
                  {{"data", Json::object()}, {"line_end", "\r\n"}},
                  "{\"id\":1,\"ok\":true,\"data\":{}}\r\n"},
        ShapeCase{"LoneCarriageReturn",
                  {{"data", Json::object()}, {"line_end", "\r"}},
                  "{\"id\":1,\"ok\":true,\"data\":{}}\r"},
        ShapeCase{"NoTerminator",
                  {{"data", Json::object()}, {"line_end", ""}},
                  "{\"id\":1,\"ok\":true,\"data\":{}}"},
        ShapeCase{"Twice",
                  {{"data", Json::object()}, {"twice", true}},
                  "{\"id\":1,\"ok\":true,\"data\":{}}\n{\"id\":1,\"ok\":true,\"data\":{}}\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReplyShape, InvalidUtf8GoesIntoTheFirstStringValueOfANormalReply) {
    const QByteArray bytes = replyBytes({{"invalid_utf8", true}});
    const qsizetype at = bytes.indexOf("\xff\xfe");
    // indexOf() gives -1 when the bytes are absent, so the test must stop before using at as an
    // index. A colon and a quote just before them show that they open a string value, not a key.
    ASSERT_GT(at, 0);
    EXPECT_EQ(bytes.at(at - 1), '"');
    EXPECT_EQ(bytes.at(at - 2), ':');
    EXPECT_TRUE(bytes.startsWith("{\"id\":1,\"ok\":true,\"data\":{"));
}

TEST(ReplyShape, PadToGivesTheExactLineLength) {
    for (const std::int64_t length : {65536LL, 65537LL}) {
        const QByteArray bytes = replyBytes({{"pad_to", length}});
        // pad_to does not count the newline: 65536 gives 65537 bytes here.
        EXPECT_EQ(bytes.size(), length + 1);
        const Json reply = parsedLine(bytes);
        EXPECT_EQ(reply["id"], 1);
        EXPECT_EQ(reply["ok"], true);
        EXPECT_EQ(reply["data"]["signed_in"], false) << "the real reply is kept";
    }
}

TEST(ReplyShape, PadToCountsUtf16UnitsOfNonAsciiReplies) {
    const QByteArray bytes = replyBytes({{"data", {{"title", "通知 🔔"}}}, {"pad_to", 1000}});
    // QString counts UTF-16 units. The title takes 3 + 3 + 1 + 4 = 11 bytes in UTF-8 but only 1 +
    // 1 + 1 + 2 = 5 units, so counting bytes would give a different length.
    EXPECT_EQ(QString::fromUtf8(bytes.chopped(1)).size(), 1000);
}

} // namespace
