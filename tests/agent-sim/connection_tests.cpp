/*
 * Runs agent processes on prepared states and checks how a connection evolves: its phases, its
 * usage count, mode changes, and what sign-out or lost access does to it. A test first builds a
 * SimEnv, whose scenario gives the starting state and timings, then starts an Agent on it and
 * judges the JSON that comes back. The environment is declared before its agents, so it is
 * destroyed after them and its folder outlasts their use of it. To look at a passing state, a test
 * sends the command without waiting, takes a snapshot meanwhile, and collects the reply
 * afterwards.
 */
#include "agent_process.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace agentsimtest;

namespace {

// Needs a signed-in snapshot: [] on a const Json does not add a missing member, and a signed-out
// record has no account.
std::int64_t usedBytes(const Json& snapshot) {
    return snapshot["account"]["usage"]["used_bytes"].get<std::int64_t>();
}

TEST(Connection, ConnectPassesThroughThePhasesAndRepliesWhenConnected) {
    // The phase follows the connect's progress: a connect placed at each sixth of a long
    // timeline shows its phase whatever the machine's load, where snapshots taken during a
    // short live connect could miss one.
    constexpr std::int64_t kSpanMs = 600'000;
    // Odd sixths are the middles of three equal thirds, 100 s from the nearest edge, so a start
    // delayed by some seconds does not move a sample into the next third.
    const std::vector<std::pair<int, std::string>> sixths{
        {1, "fetching_config"}, {3, "starting_tunnel"}, {5, "checking_tunnel"}};
    for (const auto& [sixth, phase] : sixths) {
        // For sixth 3 the connect began 600000 * 3 / 6 = 300000 ms ago and is due 300000 ms from
        // now.
        const std::int64_t startedAt = nowSeconds() * 1000 - kSpanMs * sixth / 6;
        SimEnv env(signedInScenario({{"connection",
                                      {{"state", "connecting"},
                                       {"mode", "tunnel"},
                                       {"started_at_ms", startedAt},
                                       {"ready_at_ms", startedAt + kSpanMs}}}}));
        Agent agent(env);
        const Json snapshot = agent.snapshot();
        EXPECT_EQ(snapshot["state"], "connecting") << phase;
        EXPECT_EQ(snapshot["connected_at"], nullptr) << phase;
        EXPECT_EQ(snapshot["diagnostics"]["phase"], phase) << sixth << "/6";
    }

    // A live connect: connecting with a phase until its time is up, then the reply, connected.
    SimEnv env(signedInScenario({}, {{"connect_ms", 900}}));
    Agent agent(env);
    const std::int64_t startedAt = nowSeconds();
    QElapsedTimer clock;
    clock.start();
    const std::int64_t connectId = agent.send("connect");
    const Json during = agent.snapshot();
    // The clock started before the connect was sent, so less than 900 ms here means the connect
    // cannot be over yet. On a slower run the snapshot may rightly say connected, and is not
    // checked.
    if (clock.elapsed() < 900) {
        EXPECT_EQ(during["state"], "connecting");
        EXPECT_TRUE(during["diagnostics"]["phase"].is_string()) << during.dump();
    }

    const Json done = agent.reply(connectId);
    EXPECT_GE(clock.elapsed(), 850);
    ASSERT_EQ(done["ok"], true) << done.dump();
    const Json& connected = done["data"];
    EXPECT_EQ(connected["state"], "connected");
    EXPECT_GE(connected["connected_at"].get<std::int64_t>(), startedAt);
    EXPECT_LE(connected["connected_at"].get<std::int64_t>(), nowSeconds());
    EXPECT_TRUE(connected["response_ms"].is_number_integer());
    EXPECT_FALSE(connected["diagnostics"].contains("phase"));
}

TEST(Connection, UsageGrowsOnlyWhileConnected) {
    SimEnv env(signedInScenario({}, {{"connect_ms", 0}}));
    Agent agent(env);
    const std::int64_t idle = usedBytes(agent.snapshot());
    QThread::msleep(300);
    EXPECT_EQ(usedBytes(agent.snapshot()), idle);

    EXPECT_EQ(agent.ok("connect")["state"], "connected");
    QThread::msleep(600);
    const std::int64_t grown = usedBytes(agent.snapshot());
    // Over the 600 ms slept this asks for about 167 kB/s on average: a floor, not an exact rate.
    EXPECT_GT(grown, idle + 100000);

    // Usage may still grow between the last snapshot and the disconnect, hence "at least". The
    // count in this reply is final: the snapshot 300 ms later must equal it.
    const std::int64_t atDisconnect = usedBytes(agent.ok("disconnect"));
    EXPECT_GE(atDisconnect, grown);
    QThread::msleep(300);
    const Json after = agent.snapshot();
    EXPECT_EQ(after["state"], "disconnected");
    EXPECT_EQ(after["connected_at"], nullptr);
    EXPECT_EQ(after["response_ms"], nullptr);
    EXPECT_EQ(usedBytes(after), atDisconnect);
}

TEST(Connection, EveryInstanceSeesTheSameTimeline) {
    SimEnv env(signedInScenario({}, {{"connect_ms", 700}}));
    Agent first(env);
    Agent second(env);
    const std::int64_t connectId = first.send("connect");
    // Requests of one agent are handled in order, so the connect has begun once this answers.
    EXPECT_EQ(first.snapshot()["state"], "connecting");
    EXPECT_EQ(second.snapshot()["state"], "connecting");
    const Json done = first.reply(connectId);
    ASSERT_EQ(done["data"]["state"], "connected");
    const Json seen = second.snapshot();
    EXPECT_EQ(seen["state"], "connected");
    // The second agent sent no connect, so it can know this moment only through the state folder
    // both share.
    EXPECT_EQ(seen["connected_at"], done["data"]["connected_at"]);
}

TEST(Connection, ModeChangeWhileConnectedReconnectsInTheNewMode) {
    SimEnv env(
        signedInScenario({{"connection", {{"state", "connected"}}}}, {{"reconnect_ms", 600}}));
    Agent agent(env);
    EXPECT_EQ(agent.snapshot()["state"], "connected");
    // The reply comes once the 600 ms reconnect is over, so waiting for it here would miss the
    // reconnecting state. The new mode is reported from the start of the reconnect.
    const std::int64_t changeId = agent.send("connection_mode", {{"mode", "proxy"}});
    const Json during = agent.snapshot();
    EXPECT_EQ(during["state"], "reconnecting");
    EXPECT_EQ(during["connection_mode"], "proxy");
    EXPECT_TRUE(during["diagnostics"]["phase"].is_string());

    const Json done = agent.reply(changeId);
    EXPECT_EQ(done["data"]["state"], "connected");
    EXPECT_EQ(done["data"]["connection_mode"], "proxy");
}

TEST(Connection, ModeChangeWhileDisconnectedOnlyStoresTheMode) {
    SimEnv env(signedInScenario());
    Agent agent(env);
    const Json changed = agent.ok("connection_mode", {{"mode", "proxy"}});
    EXPECT_EQ(changed["state"], "disconnected");
    EXPECT_EQ(changed["connection_mode"], "proxy");
    EXPECT_EQ(agent.error("connection_mode", {{"mode", "vpn"}}), "invalid_request");
    EXPECT_EQ(agent.error("connection_mode"), "invalid_request");
    // Still the mode stored first: neither refused request changed it.
    EXPECT_EQ(agent.snapshot()["connection_mode"], "proxy");
}

TEST(Connection, NoAccessRefusesConnectButAllowsDisconnect) {
    // Access is lacking either by the flag or by a past expiry. The second case sets allowed to
    // true, yet the snapshot must report false.
    for (const Json& access : {Json{{"allowed", false}},
                               Json{{"allowed", true}, {"expires_at", "2001-01-01T00:00:00Z"}}}) {
        SimEnv env(signedInScenario({{"account", {{"access", access}}}}));
        Agent agent(env);
        EXPECT_EQ(agent.snapshot()["account"]["access"]["allowed"], false) << access.dump();
        EXPECT_EQ(agent.error("connect"), "access_unavailable") << access.dump();
        EXPECT_EQ(agent.ok("disconnect")["state"], "disconnected");
    }
}

TEST(Connection, LogoutDisconnectsAndSignsOut) {
    SimEnv env(signedInScenario({{"connection", {{"state", "connected"}}}}));
    Agent agent(env);
    const Json out = agent.ok("logout");
    EXPECT_EQ(out["signed_in"], false);
    EXPECT_EQ(out["state"], "disconnected");
    EXPECT_FALSE(out.contains("account"));
    EXPECT_EQ(agent.error("inbox"), "authentication_required");
}

} // namespace
