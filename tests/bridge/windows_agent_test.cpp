/*
 * Runs WindowsAgent against a simulated agent process and checks both sides: the outcome each call
 * yields, and the launches and request lines the simulated agent recorded. A test first sets a
 * scenario, if it needs one, then constructs the WindowsAgent and makes calls, and reads the
 * record last. The choice of time limit is part of each check: the long one shows that a failure
 * came from an event, the short one is for replies that never count. No transport is selected
 * here, so the one in force is used.
 */
#include "bridge/windows_agent.h"

#include "simulated_agent.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::Outcome;
using testing::outcomeOf;
using testing::run;
using testing::SimulatedAgent;

// Shared by time-outs, lost processes, failed launches and unusable replies, so a test needs its
// time limit or the launch count to tell these apart.
const Outcome kUnavailable = BridgeFailure{kLocalServiceUnavailable};

// Requests that should fail at once are given a limit no test waits for: reaching it would
// show as a hung test, never as a slow pass.
constexpr auto kNoTimeout = 120s;
// Must stay well below the 900 ms delay of the late-reply test, yet leave room for an ordinary
// answer.
constexpr auto kShortTimeout = 300ms;

Json rule(const char* text) { return Json::parse(text); }

// Nests the rules under the command's name; commands not named keep their normal behaviour, which
// tests mixing two commands rely on.
Json scenarioFor(const char* command, Json rules) {
    Json scenario = Json::object();
    scenario["commands"][command] = std::move(rules);
    return scenario;
}

class WindowsAgentTest : public ::testing::Test {
protected:
    // Constructed anew for each test, which is why exact launch counts and ids starting from 1 can
    // be expected.
    SimulatedAgent sim;
};

TEST_F(WindowsAgentTest, WritesExactRequestLines) {
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    outcomeOf(agent.call("snapshot"));
    Json data = Json::object();
    data["uri"] = "com.travaline.windows:/authorize?code=\xe2\x9c\x93&state=\"s\"";
    outcomeOf(agent.call("complete_login", data));
    // Compares the whole list, so an extra or repeated request would fail too, as would any added
    // space or changed member order.
    EXPECT_EQ(sim.requests(),
              (std::vector<std::string>{
                  R"({"id":1,"command":"snapshot","data":{}})",
                  "{\"id\":2,\"command\":\"complete_login\",\"data\":{\"uri\":\"com.travaline."
                  "windows:/authorize?code=\xe2\x9c\x93&state=\\\"s\\\"\"}}"}));
}

TEST_F(WindowsAgentTest, CallsBeforeLaunchShareOneLaunchAndNumberInCallOrder) {
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    // The calls overlap on purpose: awaiting each in turn would test three calls on a running
    // agent, not a shared launch.
    auto first = agent.call("snapshot");
    auto second = agent.call("inbox");
    auto third = agent.call("refresh");
    outcomeOf(std::move(first));
    outcomeOf(std::move(second));
    outcomeOf(std::move(third));
    EXPECT_EQ(sim.launches(), 1);
    EXPECT_EQ(sim.requests(), (std::vector<std::string>{
                                  R"({"id":1,"command":"snapshot","data":{}})",
                                  R"({"id":2,"command":"inbox","data":{}})",
                                  R"({"id":3,"command":"refresh","data":{}})"}));
}

TEST_F(WindowsAgentTest, AgentExitFailsPendingAtOnceAndNextCallRelaunchesWithNextId) {
    // Five entries for five requests: three normal, one ignored, and one that ends the process
    // with code 3. The sixth request is past the list and is answered normally.
    sim.useScenario(scenarioFor(
        "snapshot", Json::array({nullptr, nullptr, nullptr, rule(R"({"no_reply":true})"),
                                 rule(R"({"no_reply":true,"exit":3})")})));
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    auto fourth = agent.call("snapshot");
    auto fifth = agent.call("snapshot");
    // Only the fifth request triggers the exit, but the fourth was waiting on the same process and
    // must fail with it, long before the 120 s limit.
    EXPECT_EQ(outcomeOf(std::move(fourth)), kUnavailable);
    EXPECT_EQ(outcomeOf(std::move(fifth)), kUnavailable);

    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    EXPECT_EQ(sim.launches(), 2);
    // The last line recorded comes from the second process, yet carries id 6, because a relaunch
    // does not restart the numbering.
    EXPECT_EQ(sim.requests().back(), R"({"id":6,"command":"snapshot","data":{}})");
}

TEST_F(WindowsAgentTest, LateReplyAfterTimeoutIsIgnoredAndAgentKept) {
    // The reply is due 600 ms after the 300 ms limit has passed. The second call must be answered
    // within 300 ms of being sent, so it cannot be waiting for the first reply to come through.
    sim.useScenario(scenarioFor("snapshot", Json::array({rule(R"({"delay_ms":900})")})));
    WindowsAgent agent(SimulatedAgent::program(), kShortTimeout);
    EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
    auto next = agent.call("snapshot"); // sent while the late reply is still on its way
    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(std::move(next))));
    EXPECT_EQ(sim.launches(), 1);
}

// The raw text is sent as the reply with {id} filled in, and expected is the complete outcome, so
// both data and failure codes are compared by value.
struct ReplyCase {
    const char* name;
    const char* raw;
    Outcome expected;
};

void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }

// Has no fixture members, so the test body creates its own simulated agent for each row.
class WindowsAgentReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(WindowsAgentReplyTest, ReplyVariantsSettleTheRequestAtOnce) {
    SimulatedAgent sim;
    Json raw = Json::object();
    raw["raw"] = GetParam().raw;
    sim.useScenario(scenarioFor("refresh", raw));
    // The long limit gives the test its point: even malformed replies must settle the call when
    // they arrive, as they still name the request.
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    EXPECT_EQ(outcomeOf(agent.call("refresh")), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, WindowsAgentReplyTest,
    ::testing::Values(
        ReplyCase{"data", R"({"id":{id},"ok":true,"data":{"a":[1]}})", Json::parse(R"({"a":[1]})")},
        ReplyCase{"ok_without_data", R"({"id":{id},"ok":true})", kUnavailable},
        ReplyCase{"agent_code", R"({"id":{id},"ok":false,"error":"rate_limited"})",
                  BridgeFailure{"rate_limited"}},
        ReplyCase{"ok_as_text", R"({"id":{id},"ok":"true","data":{}})", kUnavailable},
        ReplyCase{"error_not_text", R"({"id":{id},"ok":false,"error":{"code":1}})", kUnavailable}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(WindowsAgentTest, LineOfExactlyTheLimitIsHandledOneMoreIsDropped) {
    // Pads two replies to one side and the other of the limit. The third request has no rule and
    // shows that the dropped line took nothing after it along.
    sim.useScenario(scenarioFor(
        "snapshot", Json::array({rule(R"({"pad_to":65536})"), rule(R"({"pad_to":65537})")})));
    // The overlong reply is dropped without settling its call, so this test has to wait out one
    // time-out.
    WindowsAgent agent(SimulatedAgent::program(), kShortTimeout);
    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    EXPECT_EQ(sim.launches(), 1);
}

TEST_F(WindowsAgentTest, InvalidUtf8DropsOnlyThatLine) {
    // The reply would be a valid success but for its encoding, so the failure can be put down to
    // the bad bytes alone.
    sim.useScenario(scenarioFor(
        "snapshot",
        Json::array({rule(R"({"raw":"{\"id\":{id},\"ok\":true,\"data\":{\"s\":\"x\"}}","invalid_utf8":true})")})));
    WindowsAgent agent(SimulatedAgent::program(), kShortTimeout);
    EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    EXPECT_EQ(sim.launches(), 1);
}

TEST_F(WindowsAgentTest, EveryLineEndingIsUnderstoodAndLastLineArrivesAtEndOfStream) {
    // The last rule leaves the reply unterminated and ends the process, so only the end of the
    // stream can complete that line.
    sim.useScenario(scenarioFor(
        "snapshot", Json::array({rule(R"({"line_end":"\r\n"})"), rule(R"({"line_end":"\r"})"),
                                 rule(R"({"line_end":"","exit":0})")})));
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    for (int i = 0; i < 3; ++i) {
        // The index in the message tells which line ending failed: 0 for CRLF, 1 for CR, 2 for
        // none.
        EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot")))) << i;
    }
}

TEST_F(WindowsAgentTest, RepliesOutOfOrderAndTwiceReachTheRightCallers) {
    Json scenario = Json::object();
    scenario["commands"]["refresh"] = rule(R"({"delay_ms":300,"data":{"who":"first"}})");
    scenario["commands"]["inbox"] = rule(R"({"twice":true,"data":{"who":"second"}})");
    sim.useScenario(scenario);
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    auto first = agent.call("refresh");
    auto second = agent.call("inbox");
    // The call made second is awaited first. Matching replies by arrival order would hand its data
    // to the refresh call instead.
    EXPECT_EQ(outcomeOf(std::move(second)), Outcome{Json::parse(R"({"who":"second"})")});
    EXPECT_EQ(outcomeOf(std::move(first)), Outcome{Json::parse(R"({"who":"first"})")});
}

TEST_F(WindowsAgentTest, StdoutClosedWhileAgentLivesFailsPendingAndRelaunches) {
    // The process stays alive with its output closed, so no exit can be relied on to fail the
    // pending request.
    sim.useScenario(scenarioFor("refresh", rule(R"({"no_reply":true,"close_stdout":true})")));
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    EXPECT_EQ(outcomeOf(agent.call("refresh")), kUnavailable);
    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    // An agent that can no longer answer must be replaced, not reused, although it is still
    // running.
    EXPECT_EQ(sim.launches(), 2);
}

TEST_F(WindowsAgentTest, StderrFloodDoesNotStallReplies) {
    // One rule object, not an array, so the 1 MiB of stderr output applies to all three snapshot
    // calls.
    Json scenario = scenarioFor("snapshot", rule(R"({"stderr_bytes":1048576})"));
    scenario["stderr_flood_bytes"] = 4 * 1024 * 1024;
    sim.useScenario(scenario);
    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot")))) << i;
    }
}

TEST_F(WindowsAgentTest, MissingAgentFailsAndIsTriedAgainOnceInstalled) {
    QTemporaryDir installDir;
    const QString program = installDir.filePath(QStringLiteral("Travaline.Agent.exe"));
    WindowsAgent agent(program, kNoTimeout);
    EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
    EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);

    ASSERT_TRUE(QFile::copy(SimulatedAgent::program(), program));
    EXPECT_TRUE(std::holds_alternative<Json>(outcomeOf(agent.call("snapshot"))));
    // A call that fails for want of a program still takes a number, so the first recorded request
    // is the third.
    EXPECT_EQ(sim.requests().front(), R"({"id":3,"command":"snapshot","data":{}})");
}

TEST_F(WindowsAgentTest, CloseOnlyClosesTheAgentsInput) {
    // A separate object, closed before any call, checked while the launch count must still be 0.
    WindowsAgent idle(SimulatedAgent::program(), kNoTimeout);
    run(idle.close());
    EXPECT_EQ(sim.launches(), 0);

    WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
    outcomeOf(agent.call("snapshot"));
    run(agent.close());
    // Waits for the process to see its input end and then leave; reading the log straight after
    // close() could find neither event.
    ASSERT_TRUE(sim.waitForEvent("stdin_closed", 10s));
    ASSERT_TRUE(sim.waitForEvent("exit", 10s));
    for (const Json& record : sim.log()) {
        if (record.value("event", "") == "exit") {
            // Code 0 means the agent ended normally once its input closed.
            EXPECT_EQ(record.value("code", -1), 0);
        }
    }
}

} // namespace
} // namespace travaline
