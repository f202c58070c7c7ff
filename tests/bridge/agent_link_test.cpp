// The agent link (WindowsAgent over a launched agent) against the simulated agent's scenarios,
// run over every transport this platform can build: one table of cases, each case once per
// transport.
#include "bridge/agent_transport.h"
#include "bridge/windows_agent.h"

#include "simulated_agent.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <ostream>
#include <tuple>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::Outcome;
using testing::outcomeOf;
using testing::run;
using testing::SimulatedAgent;

// The failure the link reports when it has no usable reply. Codes sent by the agent itself, such
// as rate_limited, are passed on unchanged instead.
const Outcome kUnavailable = BridgeFailure{kLocalServiceUnavailable};

// Requests that should fail at once are given a limit no test waits for: reaching it would
// show as a hung test, never as a slow pass.
constexpr auto kNoTimeout = 120s;
// Long enough for an answered request on a loaded machine; a case that waits it out is slow.
constexpr auto kShortTimeout = 1500ms;

// Malformed text makes the parser throw, so a slip in a rule shows up as an error and not as a
// case that silently tests nothing.
Json rule(const char* text) {
    return Json::parse(text);
}

// For "refresh" the result is {"commands":{"refresh":rules}}. An array of rules is used up one per
// call, where a null entry means a normal answer, and calls beyond its end are answered normally
// too.
Json scenarioFor(const char* command, Json rules) {
    Json scenario = Json::object();
    scenario["commands"][command] = std::move(rules);
    return scenario;
}

// Says which failure came back, so a case that fails on a loaded machine shows why.
::testing::AssertionResult succeeded(const Outcome& outcome) {
    if (std::holds_alternative<Json>(outcome))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "failed with " << std::get<BridgeFailure>(outcome).code;
}

// The name becomes the first half of the test name, so it has to keep to letters, digits and
// underscores and be unique in the list.
struct Transport {
    const char* name;
    AgentTransport attach;
};

void PrintTo(const Transport& transport, std::ostream* os) {
    *os << transport.name;
}

// Each entry added here runs the whole table of cases once more.
std::vector<Transport> transports() {
    return {{"Pipes", attachPipeStreams}, {"QProcess", attachProcessStreams}};
}

// What a case sees: the simulated agent's world and the transport under test.
struct Link {
    // Both members are references to things the fixture owns, so a case may use them while it runs
    // but must not keep them.
    const SimulatedAgent& sim;
    const Transport& transport;
};

// The name ends up in the test name and must be unique and made of letters, digits or underscores.
// The scenario is loaded by the fixture before exercise is called, so a case does not load it
// itself.
struct LinkCase {
    const char* name;
    Json scenario; // null: the agent behaves normally
    std::function<void(const Link&)> exercise;
};

// Prints the name alone, which keeps the scenario and the function object out of test listings and
// failure messages.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

// A reply line written as it stands, and what the one request it answers must yield.
LinkCase replyCase(const char* name, const char* raw, const Outcome& expected) {
    // The text {id} in raw stands for the id of the request being answered, so the first request
    // gets a line starting {"id":1. Without a matching id, the reply could not be tied to its
    // caller.
    Json rawRule = Json::object();
    rawRule["raw"] = raw;
    return {name, scenarioFor("refresh", rawRule), [expected](const Link&) {
                // With the long limit, a malformed reply has to fail its request by itself: a link
                // that dropped the line would leave the case waiting for 120 s. The expected
                // outcome is captured by value because the lambda outlives the arguments of
                // replyCase.
                WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
                EXPECT_EQ(outcomeOf(agent.call("refresh")), expected);
            }};
}

const std::vector<LinkCase>& linkCases() {
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid for whoever holds it.
    static const std::vector<LinkCase> cases{
        {"WritesExactRequestLines", nullptr,
         [](const Link& link) {
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             // Only the written line matters here, so the outcome is dropped. Waiting for it still
             // ensures that the agent has read the request before the log is compared.
             outcomeOf(agent.call("snapshot"));
             Json data = Json::object();
             // The value holds a character outside ASCII and two quotes. The expected line shows
             // the character as its three raw UTF-8 bytes and the quotes escaped with backslashes.
             // The snapshot before it shows that a call without data sends an empty object.
             data["uri"] = "com.travaline.windows:/authorize?code=\xe2\x9c\x93&state=\"s\"";
             outcomeOf(agent.call("complete_login", data));
             EXPECT_EQ(link.sim.requests(),
                       (std::vector<std::string>{
                           R"({"id":1,"command":"snapshot","data":{}})",
                           "{\"id\":2,\"command\":\"complete_login\",\"data\":{\"uri\":\"com."
                           "travaline.windows:/authorize?code=\xe2\x9c\x93&state=\\\"s\\\"\"}}"}));
         }},

        {"CallsBeforeLaunchShareOneLaunchAndNumberInCallOrder", nullptr,
         [](const Link& link) {
             // All three calls are made before any is waited for, so they pile up while no agent
             // has answered yet. A link that launched per call would show three launches, and one
             // that numbered requests by completion could log other ids.
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             auto first = agent.call("snapshot");
             auto second = agent.call("inbox");
             auto third = agent.call("refresh");
             outcomeOf(std::move(first));
             outcomeOf(std::move(second));
             outcomeOf(std::move(third));
             EXPECT_EQ(link.sim.launches(), 1);
             EXPECT_EQ(link.sim.requests(),
                       (std::vector<std::string>{R"({"id":1,"command":"snapshot","data":{}})",
                                                 R"({"id":2,"command":"inbox","data":{}})",
                                                 R"({"id":3,"command":"refresh","data":{}})"}));
         }},

        {"AgentExitFailsPendingAtOnceAndNextCallRelaunchesWithNextId",
         scenarioFor("snapshot",
                     Json::array({nullptr, nullptr, nullptr, rule(R"({"no_reply":true})"),
                                  rule(R"({"no_reply":true,"exit":3})")})),
         [](const Link& link) {
             // Rules one to three answer normally, the fourth stays silent and the fifth ends the
             // agent with code 3. Calls four and five are thus both pending at the exit, and with
             // the 120 s limit only noticing that exit can fail them in good time.
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             for (int i = 0; i < 3; ++i)
                 ASSERT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             auto fourth = agent.call("snapshot");
             auto fifth = agent.call("snapshot");
             EXPECT_EQ(outcomeOf(std::move(fourth)), kUnavailable);
             EXPECT_EQ(outcomeOf(std::move(fifth)), kUnavailable);

             EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             EXPECT_EQ(link.sim.launches(), 2);
             // Ids belong to the WindowsAgent and not to the process it launched, so the new
             // agent's request is number 6 and the count does not restart at 1.
             EXPECT_EQ(link.sim.requests().back(), R"({"id":6,"command":"snapshot","data":{}})");
         }},

        {"LateReplyAfterTimeoutIsIgnoredAndAgentKept",
         scenarioFor("snapshot", Json::array({rule(R"({"delay_ms":4000})")})),
         [](const Link& link) {
             // The call gives up after 1500 ms, well before the 4000 ms the agent waits with its
             // answer. Giving up must not end the agent, which the single launch at the end
             // confirms.
             WindowsAgent agent(SimulatedAgent::program(), kShortTimeout);
             EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
             auto next = agent.call("snapshot"); // sent while the late reply is on its way
             EXPECT_TRUE(succeeded(outcomeOf(std::move(next))));
             EXPECT_EQ(link.sim.launches(), 1);
         }},

        replyCase("ReplyWithData", R"({"id":{id},"ok":true,"data":{"a":[1]}})",
                  Json::parse(R"({"a":[1]})")),
        replyCase("ReplyOkWithoutData", R"({"id":{id},"ok":true})", kUnavailable),
        replyCase("ReplyWithAgentCode", R"({"id":{id},"ok":false,"error":"rate_limited"})",
                  BridgeFailure{"rate_limited"}),
        replyCase("ReplyOkAsText", R"({"id":{id},"ok":"true","data":{}})", kUnavailable),
        replyCase("ReplyErrorNotText", R"({"id":{id},"ok":false,"error":{"code":1}})",
                  kUnavailable),

        {"LineOfExactlyTheLimitIsHandledOneMoreIsDropped",
         scenarioFor("snapshot",
                     Json::array({rule(R"({"pad_to":65536})"), rule(R"({"pad_to":65537})")})),
         [](const Link& link) {
             // The first reply is padded to 65536 bytes, which is 64 KiB and still accepted; the
             // second is one byte longer and is lost. A lost line answers nobody, so its caller
             // waits out the limit, and the short one keeps that bearable.
             WindowsAgent agent(SimulatedAgent::program(), kShortTimeout);
             EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
             // The reader has to find the start of the next line after throwing one away, or this
             // reply would be lost as well.
             EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             EXPECT_EQ(link.sim.launches(), 1);
         }},

        {"InvalidUtf8DropsOnlyThatLine",
         scenarioFor("snapshot", Json::array({rule(
                                     R"({"raw":"{\"id\":{id},\"ok\":true,\"data\":{\"s\":\"x\"}}",)"
                                     R"("invalid_utf8":true})")})),
         [](const Link& link) {
             // The reply would be valid but for its broken bytes, so they alone explain the
             // failure. The next call then shows that neither the agent nor the reader was given
             // up because of them.
             WindowsAgent agent(SimulatedAgent::program(), kShortTimeout);
             EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
             EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             EXPECT_EQ(link.sim.launches(), 1);
         }},

        {"EveryLineEndingIsUnderstoodAndLastLineArrivesAtEndOfStream",
         scenarioFor("snapshot",
                     Json::array({rule(R"({"line_end":"\r\n"})"), rule(R"({"line_end":"\r"})"),
                                  rule(R"({"line_end":"","exit":0})")})),
         [](const Link&) {
             // The second reply ends in a bare carriage return, so the reader must deliver it
             // without waiting for a line feed that does not come. The third has no ending at all
             // and becomes a complete line only when the agent exits; it must be delivered before
             // that exit fails the pending call.
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot")))) << i;
             }
         }},

        {"RepliesOutOfOrderAndTwiceReachTheRightCallers",
         Json::parse(R"({"commands":{"refresh":{"delay_ms":300,"data":{"who":"first"}},
                                     "inbox":{"twice":true,"data":{"who":"second"}}}})"),
         [](const Link&) {
             // The first request is held back for 300 ms, so the second one's answer overtakes it
             // and then arrives again. Replies must be matched by id, and the repeated one has no
             // request left and must not reach the first caller.
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             auto first = agent.call("refresh");
             auto second = agent.call("inbox");
             EXPECT_EQ(outcomeOf(std::move(second)), Outcome{Json::parse(R"({"who":"second"})")});
             EXPECT_EQ(outcomeOf(std::move(first)), Outcome{Json::parse(R"({"who":"first"})")});
         }},

        {"StdoutClosedWhileAgentLivesFailsPendingAndRelaunches",
         scenarioFor("refresh", rule(R"({"no_reply":true,"close_stdout":true})")),
         [](const Link& link) {
             // Qt 6.8 for Windows too: under wine, QProcess reports the end only at the exit
             // of an agent whose pipe wine reports closed at once (the Pipes transport here).
             if (link.transport.attach == attachProcessStreams) {
                 GTEST_SKIP() << "QProcess reports the end of a child's output only once the "
                                 "child has exited, and this agent lives on";
             }
             // Bounded, so a transport that misses the end fails here rather than hanging.
             WindowsAgent agent(SimulatedAgent::program(), 5s);
             EXPECT_EQ(outcomeOf(agent.call("refresh")), kUnavailable);
             EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             // The agent still runs but can no longer be heard, so the link has to replace it and
             // not write the next request to it.
             EXPECT_EQ(link.sim.launches(), 2);
         }},

        {"StderrFloodDoesNotStallReplies", Json::parse(R"({"stderr_flood_bytes":4194304,
                         "commands":{"snapshot":{"stderr_bytes":1048576}}})"),
         [](const Link&) {
             // The scenario writes 4 MiB to the error stream and another 1 MiB with a snapshot,
             // far more than a pipe usually buffers. If nobody drained that stream, the agent
             // would block on writing it and its replies would stop.
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             for (int i = 0; i < 3; ++i) {
                 EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot")))) << i;
             }
         }},

        {"MissingAgentFailsAndIsTriedAgainOnceInstalled", nullptr,
         [](const Link& link) {
             // Declared before the agent so that it is destroyed after it: the directory is
             // removed only once the link using the program in it is gone.
             QTemporaryDir installDir;
             const QString program = installDir.filePath(QStringLiteral("Travaline.Agent.exe"));
             WindowsAgent agent(program, kNoTimeout);
             // A failed start has to be reported at once, as the limit here is 120 s. The second
             // call checks that one failure does not leave the link stuck.
             EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);
             EXPECT_EQ(outcomeOf(agent.call("snapshot")), kUnavailable);

             ASSERT_TRUE(QFile::copy(SimulatedAgent::program(), program));
             EXPECT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             // The two failed calls used up ids 1 and 2 although no agent saw them, so the first
             // request in the log carries 3.
             EXPECT_EQ(link.sim.requests().front(), R"({"id":3,"command":"snapshot","data":{}})");
         }},

        {"CloseOnlyClosesTheAgentsInput", nullptr,
         [](const Link& link) {
             // Nothing was called on this one, so closing it must not start an agent merely to
             // shut it down.
             WindowsAgent idle(SimulatedAgent::program(), kNoTimeout);
             run(idle.close());
             EXPECT_EQ(link.sim.launches(), 0);

             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             outcomeOf(agent.call("snapshot"));
             run(agent.close());
             // The agent is expected to see its input end and then leave by itself. Both waits are
             // bounded at 10 s, so an agent that stays on fails the case and does not hang it.
             ASSERT_TRUE(link.sim.waitForEvent("stdin_closed", 10s));
             ASSERT_TRUE(link.sim.waitForEvent("exit", 10s));
             for (const Json& record : link.sim.log()) {
                 if (record.value("event", "") == "exit") {
                     // A record without a code reads as -1 and fails, so a missing exit code
                     // cannot pass for a normal end.
                     EXPECT_EQ(record.value("code", -1), 0);
                 }
             }
         }},

        {"CloseWritesQueuedRequestsBeforeTheInputCloses", nullptr,
         [](const Link& link) {
             WindowsAgent agent(SimulatedAgent::program(), kNoTimeout);
             // Waiting here makes sure an agent is running, so the next request is queued for a
             // live process and not for a launch still under way.
             ASSERT_TRUE(succeeded(outcomeOf(agent.call("snapshot"))));
             auto queued = agent.call("inbox"); // not awaited before the close
             run(agent.close());
             outcomeOf(std::move(queued)); // answered, or failed when the agent ended
             ASSERT_TRUE(link.sim.waitForEvent("stdin_closed", 10s));
             std::vector<std::string> events;
             for (const Json& record : link.sim.log()) {
                 const std::string event = record.value("event", "");
                 if (event == "request" || event == "stdin_closed") {
                     // Requests are entered by their line and the closing by its event name, which
                     // puts both kinds into one list and lets a single comparison check their
                     // order.
                     events.push_back(event == "request" ? record.value("line", "") : event);
                 }
             }
             EXPECT_EQ(events, (std::vector<std::string>{
                                   R"({"id":1,"command":"snapshot","data":{}})",
                                   R"({"id":2,"command":"inbox","data":{}})", "stdin_closed"}));
         }},
    };
    return cases;
}

// GoogleTest creates a new fixture for each test, so each case gets its own SimulatedAgent and
// launch counts begin at zero. The order of the tuple must match the order of the generators given
// to Combine.
class AgentLinkTest : public ::testing::TestWithParam<std::tuple<Transport, LinkCase>> {
protected:
    void SetUp() override {
        // The transport is a setting outside the fixture and has to be in place before the case
        // creates its WindowsAgent. The value it replaces is kept for TearDown.
        previousTransport = useAgentTransport(transport().attach);
        if (!linkCase().scenario.is_null())
            sim.useScenario(linkCase().scenario);
    }
    void TearDown() override {
        // Runs after a failed assertion or a skip in the test body too, so the chosen transport
        // does not leak into later tests of this program.
        useAgentTransport(previousTransport);
        // What the agents saw and did is the only account of a failure that does not repeat.
        if (HasFailure()) {
            for (const Json& record : sim.log())
                std::cerr << "agent log: " << record.dump() << "\n";
        }
    }

    const Transport& transport() const { return std::get<0>(GetParam()); }
    const LinkCase& linkCase() const { return std::get<1>(GetParam()); }

    SimulatedAgent sim;

private:
    AgentTransport previousTransport = nullptr;
};

TEST_P(AgentLinkTest, Scenario) {
    linkCase().exercise(Link{sim, transport()});
}

INSTANTIATE_TEST_SUITE_P(Table, AgentLinkTest,
                         ::testing::Combine(::testing::ValuesIn(transports()),
                                            ::testing::ValuesIn(linkCases())),
                         [](const auto& info) {
                             // Gives names such as Pipes_WritesExactRequestLines, which let a
                             // filter pick one transport or one case.
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
} // namespace travaline
