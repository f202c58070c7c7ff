/*
 * Drives AppState through a WindowsAgent connected to the simulated agent, and checks what the
 * state holds after good, failed, late and malformed replies. A test scripts the replies by
 * command, calls refresh, action, inbox or markRead, and hands the result to run to wait for its
 * end. A call starts its work before run is reached, so a test overlaps two requests by keeping
 * the first result and running the second in between. Much of what is checked concerns such
 * overlaps: a reply must not bring back a snapshot, an error or an inbox that a later event has
 * made out of date.
 */
#include "state/app_state.h"

#include "bridge/windows_agent.h"
#include "simulated_agent.h"

#include <gtest/gtest.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::run;
using testing::SimulatedAgent;

// Long enough that no poll fires while a test runs; the tests read the armed delay instead.
constexpr PollPace kPace{10s, 20s};

Json parse(const char* text) {
    return Json::parse(text);
}

// The order of the members matters: state is constructed from agent and must come after it.
// Destruction runs in reverse, so the simulator goes last.
class AppStateTest : public ::testing::Test {
protected:
    // Takes a JSON object that maps each command to one reply or to a list of replies used in
    // turn. A reply holds data or an error, and delay_ms keeps it back so that a test can act
    // while the request is pending.
    void useCommands(const char* commands) {
        Json scenario = Json::object();
        scenario["commands"] = parse(commands);
        sim.useScenario(scenario);
    }
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, kPace};
};

// The snapshot has a string for signed_in, null for state, a number for theme and a list for
// usage, and leaves out the connection mode and the language. Every getter gives its default, yet
// the state counts as loaded, because a snapshot did arrive.
TEST_F(AppStateTest, GettersFallBackToDefaultsForAbsentNullOrMistypedMembers) {
    useCommands(R"({"snapshot":{"data":{"signed_in":"true","state":null,"theme":7,
                   "account":{"usage":[1]}}}})");
    run(state.refresh());
    EXPECT_FALSE(state.signedIn());
    EXPECT_EQ(state.connection(), "disconnected");
    EXPECT_EQ(state.connectionMode(), "tunnel");
    EXPECT_EQ(state.theme(), "system");
    EXPECT_EQ(state.language(), "en");
    EXPECT_EQ(state.usage(), Json::object());
    EXPECT_TRUE(state.loaded());
}

// The second refresh ends without a request of its own while the first still waits for its delayed
// reply, so the agent sees one snapshot command.
TEST_F(AppStateTest, RefreshWhileOneIsInFlightSendsNothing) {
    useCommands(R"({"snapshot":{"delay_ms":200,"data":{"state":"connected"}}})");
    auto first = state.refresh();
    run(state.refresh());
    run(std::move(first));
    EXPECT_EQ(sim.count("snapshot"), 1);
    EXPECT_EQ(state.connection(), "connected");
}

// The action named "refresh" is a command to the agent, while state.refresh() asks for a snapshot.
// A snapshot requested before the action may describe the time before it, so its outcome is
// dropped both ways: the failure leaves no error and does not mark the state loaded, and the good
// reply changes neither the connection nor the sign-in.
TEST_F(AppStateTest, SnapshotInFlightWhenAnActionStartsIsDiscarded) {
    useCommands(R"({"snapshot":[{"delay_ms":300,"error":"rate_limited"},
                                {"delay_ms":300,"data":{"state":"connected","signed_in":true}}],
                   "refresh":{"data":{}}})");
    auto failing = state.refresh();
    run(state.action("refresh"));
    run(std::move(failing));
    EXPECT_FALSE(state.lastError().has_value());
    EXPECT_FALSE(state.loaded());

    auto stale = state.refresh();
    run(state.action("refresh"));
    run(std::move(stale));
    EXPECT_EQ(state.connection(), "disconnected");
    EXPECT_FALSE(state.signedIn());
}

// An action asked for while another runs gives nullopt at once and is not queued, so the agent
// never receives the logout.
TEST_F(AppStateTest, OneActionAtATime) {
    useCommands(R"({"refresh":{"delay_ms":200,"data":{}}})");
    auto running = state.action("refresh");
    EXPECT_TRUE(state.busy());
    EXPECT_EQ(run(state.action("logout")), std::nullopt);
    EXPECT_TRUE(run(std::move(running)).has_value());
    EXPECT_FALSE(state.busy());
    EXPECT_EQ(sim.count("logout"), 0);
}

TEST_F(AppStateTest, PollsFastWhileTheConnectionChanges) {
    useCommands(R"({"snapshot":[{"data":{"state":"connecting"}},{"data":{"state":"connected"}},
                                {"data":{"proxy_recovery_required":true}}],
                   "connect":{"delay_ms":200,"data":{}}})");
    run(state.start());
    EXPECT_EQ(state.pollDelay(), kPace.fast); // connecting

    auto connecting = state.action("connect");
    EXPECT_EQ(state.pollDelay(), kPace.fast);
    run(std::move(connecting));
    EXPECT_EQ(state.pollDelay(), kPace.fast); // still "connecting" in the snapshot

    run(state.refresh());
    EXPECT_EQ(state.pollDelay(), kPace.steady);
    // The third snapshot names no state, so the fast pace here comes from proxy_recovery_required.
    run(state.refresh());
    EXPECT_EQ(state.pollDelay(), kPace.fast);
}

// A good snapshot says nothing about whether the failed action would now work, so its error stays.
// It goes as soon as the next action starts, which is why it is checked before that action is run
// to its end.
TEST_F(AppStateTest, ActionErrorStaysThroughGoodRefreshesUntilTheNextAction) {
    useCommands(R"({"connect":{"error":"rate_limited"},"refresh":{"data":{}}})");
    run(state.action("connect"));
    run(state.refresh());
    EXPECT_EQ(state.lastError(), "rate_limited");
    auto next = state.action("refresh");
    EXPECT_FALSE(state.lastError().has_value());
    run(std::move(next));
}

// Unlike an action's error, these codes say that the agent could not be reached or used, and a
// good snapshot disproves that. The local objects hide the fixture's, so each code starts from a
// state that has loaded nothing. The failed snapshot still marks it loaded, and the second one, no
// longer scripted, succeeds.
TEST_F(AppStateTest, LocalServiceErrorsAreClearedByAGoodSnapshot) {
    for (const char* code : {"local_service_unavailable", "local_service_forbidden"}) {
        SimulatedAgent sim;
        Json scenario = Json::object();
        scenario["commands"]["snapshot"] = Json::array({{{"error", code}}});
        sim.useScenario(scenario);
        WindowsAgent agent(SimulatedAgent::program(), 30s);
        AppState state(agent, kPace);
        run(state.refresh());
        EXPECT_TRUE(state.loaded());
        EXPECT_TRUE(state.localServiceUnavailable());
        run(state.refresh());
        EXPECT_FALSE(state.lastError().has_value()) << code;
    }
}

// No program exists at that path, so the agent cannot start. The state must still count as loaded,
// or the window would keep showing the spinner, and polling goes on at the steady pace.
TEST_F(AppStateTest, MissingAgentLoadsWithLocalServiceUnavailable) {
    WindowsAgent missing(sim.folder() + QStringLiteral("/absent/Travaline.Agent.exe"), 30s);
    AppState state(missing, kPace);
    run(state.start());
    EXPECT_TRUE(state.loaded());
    EXPECT_EQ(state.lastError(), "local_service_unavailable");
    EXPECT_EQ(state.pollDelay(), kPace.steady);
}

// Two proper messages with a string between them that must be skipped, and a seen list with one
// usable id and one number. Build 12 of the release adds an entry with the id "windows-update:12".
constexpr const char* kInbox = R"({"messages":[{"id":"m1","title":"t","body":"b","kind":"news"},
    "not an object",{"id":"m2","title":"t","body":"b","kind":"news"}],
    "seen":["m2",5],"scope":"s1","channel_ready":true,
    "release":{"version":"0.1.9","build":12}})";

TEST_F(AppStateTest, InboxAddsTheUpdateEntryAndCountsUnread) {
    // The text before kInbox leaves two objects open, the inbox reply and the whole command table,
    // and the "}}" after it closes them. The later inbox tests are put together the same way.
    useCommands((std::string(R"({"snapshot":{"data":{"signed_in":true,"session_revision":"r1"}},
                   "mark_read":{"data":{"seen":["m2","windows-update:12"]}},
                   "inbox":{"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.refresh());
    ASSERT_TRUE(run(state.inbox()));
    ASSERT_EQ(state.inboxMessages().size(), 3u);
    EXPECT_EQ(state.inboxMessages().front(),
              parse(R"({"id":"windows-update:12","kind":"update","title":"Travaline 0.1.9"})"));
    // Of the three entries m2 is already seen, which leaves m1 and the update. The reply to
    // mark_read then lists m2 and the update as seen, so one remains.
    EXPECT_EQ(state.unread(), 2);
    EXPECT_TRUE(state.channelReady());

    run(state.markRead("windows-update:12"));
    // The id is 3 because the snapshot and the inbox were requests 1 and 2, and the scope comes
    // from the inbox reply.
    EXPECT_EQ(
        sim.requests().back(),
        R"({"id":3,"command":"mark_read","data":{"ids":["windows-update:12"],"scope":"s1"}})");
    EXPECT_EQ(state.unread(), 1);
}

// The revision stays "r1" in both snapshots, so signed_in alone must be enough to drop the
// messages, the unread count and the scope.
TEST_F(AppStateTest, InboxIsDroppedWhenSignedInFlipsUnderTheSameRevision) {
    useCommands((std::string(R"({"snapshot":[{"data":{"signed_in":true,"session_revision":"r1"}},
                                             {"data":{"signed_in":false,"session_revision":"r1"}}],
                   "inbox":{"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.refresh());
    run(state.inbox());
    ASSERT_EQ(state.unread(), 2);
    run(state.refresh());
    EXPECT_EQ(state.unread(), 0);
    EXPECT_TRUE(state.inboxMessages().empty());
    EXPECT_FALSE(state.inboxScope().has_value());
    EXPECT_FALSE(run(state.inbox())); // signed out: nothing is sent
    EXPECT_EQ(sim.count("inbox"), 1);
}

// The inbox is requested under "r1" and its reply is held back while a refresh brings "r2". The
// reply then belongs to a sign-in that has ended, so inbox() gives false and stores nothing,
// although the user is signed in throughout.
TEST_F(AppStateTest, InboxReplyForAnEndedSignInIsDiscarded) {
    useCommands((std::string(R"({"snapshot":[{"data":{"signed_in":true,"session_revision":"r1"}},
                                             {"data":{"signed_in":true,"session_revision":"r2"}}],
                   "inbox":{"delay_ms":300,"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.refresh());
    auto loading = state.inbox();
    EXPECT_FALSE(run(state.inbox())); // one inbox request at a time
    run(state.refresh());
    EXPECT_FALSE(run(std::move(loading)));
    EXPECT_TRUE(state.inboxMessages().empty());
}

// Before an inbox has loaded there is no scope to send, so markRead sends nothing. Once there is
// one, a refused request leaves the unread count at 2 and does not appear as the last error.
TEST_F(AppStateTest, MarkReadNeedsAScopeAndIgnoresFailures) {
    useCommands((std::string(R"({"snapshot":{"data":{"signed_in":true,"session_revision":"r1"}},
                   "mark_read":{"error":"rate_limited"},"inbox":{"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.markRead("m1"));
    EXPECT_EQ(sim.count("mark_read"), 0);

    run(state.refresh());
    run(state.inbox());
    run(state.markRead("m1"));
    EXPECT_EQ(sim.count("mark_read"), 1);
    EXPECT_EQ(state.unread(), 2);
    EXPECT_FALSE(state.lastError().has_value());
}

// The logout reply has no signed_in member and so does not replace the snapshot: signedIn() stays
// true until a new one comes. The messages go at once all the same.
TEST_F(AppStateTest, LogoutDropsTheInboxAndKeepsTheSnapshotUntilTheNextPoll) {
    useCommands((std::string(R"({"snapshot":{"data":{"signed_in":true,"session_revision":"r1"}},
                   "logout":{"data":{}},"inbox":{"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.refresh());
    run(state.inbox());
    run(state.action("logout"));
    EXPECT_TRUE(state.inboxMessages().empty());
    EXPECT_TRUE(state.signedIn());
}

// Comparing the sign-in and its revision before and after the request would find no difference
// here, so the logout itself has to make the pending inbox reply void.
TEST_F(AppStateTest, InboxReplyRequestedBeforeASignOutIsNeverShown) {
    // The sign-out's reply carries no snapshot, so until the next poll the snapshot still reads
    // signed in under the same revision.
    useCommands((std::string(R"({"snapshot":{"data":{"signed_in":true,"session_revision":"r1"}},
                   "logout":{"data":{}},"inbox":{"delay_ms":300,"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.refresh());
    auto loading = state.inbox();
    run(state.action("logout"));
    EXPECT_FALSE(run(std::move(loading)));
    EXPECT_TRUE(state.inboxMessages().empty());
    EXPECT_EQ(state.unread(), 0);
    EXPECT_FALSE(state.inboxScope().has_value());
}

// The second snapshot only reorders object members, so the pending inbox reply is still accepted.
// The third swaps two list elements, which makes it another revision and drops the inbox.
TEST_F(AppStateTest, SessionRevisionsCompareAsJsonValuesWhateverTheMemberOrder) {
    useCommands((std::string(R"({"snapshot":[
                     {"data":{"signed_in":true,"session_revision":{"user":"u","n":[1,{"a":1,"b":2}]}}},
                     {"data":{"signed_in":true,"session_revision":{"n":[1,{"b":2,"a":1}],"user":"u"}}},
                     {"data":{"signed_in":true,"session_revision":{"n":[{"a":1,"b":2},1],"user":"u"}}}],
                   "inbox":{"delay_ms":300,"data":)") +
                 kInbox + "}}")
                    .c_str());
    run(state.refresh());
    auto loading = state.inbox();
    run(state.refresh()); // the same revision, written in another order
    EXPECT_TRUE(run(std::move(loading)));
    EXPECT_EQ(state.unread(), 2);
    run(state.refresh()); // a different revision: list order counts
    EXPECT_EQ(state.unread(), 0);
}

// A reply too deep to keep fails its request at once. The agent's limit outlasts the test's own,
// so waiting for it would show as a hung test.
TEST(AppStateStart, SnapshotNestedTooDeeplyLoadsAtOnceWithLocalServiceUnavailable) {
    SimulatedAgent sim;
    // The brackets balance, so the reply is well-formed JSON and only its depth can make it fail.
    const std::string deep = std::string(100, '[') + std::string(100, ']');
    Json scenario = Json::object();
    scenario["commands"]["snapshot"] = Json::array(
        {{{"raw", R"({"id":{id},"ok":true,"data":{"signed_in":true,"d":)" + deep + "}}"}}});
    sim.useScenario(scenario);
    WindowsAgent agent(SimulatedAgent::program(), 120s);
    AppState state(agent, kPace);
    run(state.start());
    EXPECT_TRUE(state.loaded());
    EXPECT_EQ(state.lastError(), "local_service_unavailable");
    EXPECT_FALSE(state.signedIn());
    // The one scripted reply is used up, so this snapshot is a good one and shows that the same
    // agent and state recover after the refused reply.
    run(state.refresh());
    EXPECT_FALSE(state.lastError().has_value());
}

// A reply whose data has signed_in is taken as a full snapshot, so the new theme shows without
// another refresh.
TEST_F(AppStateTest, ActionReplyWithSignedInReplacesTheSnapshot) {
    useCommands(R"({"preferences":{"data":{"signed_in":false,"theme":"dark"}}})");
    int notifications = 0;
    QObject::connect(&state, &AppState::changed, [&] { ++notifications; });
    run(state.action("preferences", parse(R"({"theme":"dark","language":"en"})")));
    EXPECT_EQ(state.theme(), "dark");
    EXPECT_EQ(notifications, 2); // at the start and at the end of the action
}

} // namespace
} // namespace travaline
