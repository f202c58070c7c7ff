/*
 * Runs UpdateFlow and checkForUpdates against simulated agent processes. A test scripts the
 * agent's replies, refreshes the state and loads the inbox so that an offer is known, then lets
 * the flow ask the screen, request a grant and pass it to the runner's channel handler. The
 * fixture supplies a handler that records calls and a screen made of callbacks over its own flags,
 * so assertions can look at both ends. Several tests change the session midway and expect the flow
 * to stop without reporting a failure.
 */
#include "update_flow/update_flow.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <gtest/gtest.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::run;
using testing::SimulatedAgent;

constexpr PollPace kPace{10s, 20s};

Json parse(const std::string& text) {
    return Json::parse(text);
}

std::string signedIn(const char* revision, const char* language = "fa") {
    return std::string(R"({"data":{"signed_in":true,"session_revision":")") + revision +
           R"(","language":")" + language + R"("}})";
}

// Offers build 12, which shows up as the entry windows-update:12; with no messages beside it, it
// is the only unread item.
constexpr const char* kInbox =
    R"({"data":{"messages":[],"seen":[],"scope":"s1","channel_ready":true,
                "release":{"version":"0.1.9","build":12}}})";
// The language here is zh while signedIn defaults to fa, so a test can tell which of the two
// reaches the runner.
constexpr const char* kGrant =
    R"({"data":{"ticket":"tttttttttttttttttttttttttttttttttttt","language":"zh",
                "release":{"version":"0.1.9","build":12,"bytes":1000,"sha256":"ab"}}})";

// The flow against the simulated agent, a recording runner end and a scripted screen.
class UpdateFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        channel.setRunnerHandler([this](const QString& method, const QVariant& argument) {
            calls.append({method, argument});
            return runnerReply;
        });
    }
    // The handler captures this and the fixture holds the channel only by reference, so the
    // handler has to go before the fixture does.
    void TearDown() override { channel.setRunnerHandler(nullptr); }

    // snapshots is one reply or a JSON array of them; with an array, successive snapshot requests
    // get successive entries, and the refresh here uses up the first.
    void useAgent(const std::string& snapshots, const char* grant = kGrant) {
        Json scenario = Json::object();
        scenario["commands"]["snapshot"] = parse(snapshots);
        scenario["commands"]["inbox"] = parse(kInbox);
        scenario["commands"]["update_grant"] = parse(grant);
        scenario["commands"]["mark_read"] = parse(R"({"data":{"seen":["windows-update:12"]}})");
        // Must come before the first refresh: a process receives its environment when it starts,
        // so an agent already running would not see the scenario.
        sim.useScenario(scenario);
        run(state.refresh());
        ASSERT_TRUE(run(state.inbox()));
    }

    UpdateFlow::Screen screen(bool answer, const std::function<QCoro::Task<>()>& whileAsking = {}) {
        // The callbacks point back into the fixture, so a test can read failures and inProgress
        // directly. whileAsking is copied into the lambda and finishes before the answer is given,
        // which lets a test change the session while the dialog is open.
        return UpdateFlow::Screen{[answer, whileAsking]() -> QCoro::Task<bool> {
                                      if (whileAsking)
                                          co_await whileAsking();
                                      co_return answer;
                                  },
                                  [this] { return shown; }, [this] { ++failures; },
                                  [this] { return inProgress; },
                                  [this](bool value) { inProgress = value; }};
    }

    // Declaration order matters: sim sets the environment before the agent exists and is destroyed
    // last, so agent is gone before sim waits for the processes to exit. state refers to agent and
    // therefore follows it.
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, kPace};
    MethodChannel& channel = MethodChannel::named(QStringLiteral("test.updates"));
    MethodChannel::Reply runnerReply{true, {}, {}};
    QList<std::pair<QString, QVariant>> calls;
    bool shown = true;
    int failures = 0;
    bool inProgress = false;
};

TEST_F(UpdateFlowTest, HandsTheGrantOverInTheUiLanguageAndMarksTheEntryRead) {
    useAgent(signedIn("r1", "fa"));
    UpdateFlow flow(state, channel, screen(true));
    run(flow.installUpdate());

    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].first, QStringLiteral("installUpdate"));
    const QVariantMap argument = calls[0].second.toMap();
    EXPECT_EQ(argument.value("language").toString(), QStringLiteral("fa"));
    EXPECT_EQ(argument.value("ticket").toString().size(), 36);
    // Integers cross as 64-bit integers, which the runner's checks accept.
    EXPECT_EQ(argument.value("release").toMap().value("build").typeId(), QMetaType::LongLong);
    EXPECT_TRUE(inProgress);
    EXPECT_EQ(state.unread(), 0);
    EXPECT_EQ(failures, 0);
    EXPECT_FALSE(state.busy()); // the grant is not an action
    // The id is 4 because three requests came before it: snapshot, inbox and update_grant.
    EXPECT_EQ(
        sim.requests().back(),
        R"({"id":4,"command":"mark_read","data":{"ids":["windows-update:12"],"scope":"s1"}})");

    run(flow.installUpdate()); // nothing while the runner's dialog is open
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(UpdateFlowTest, CancelSendsNothing) {
    useAgent(signedIn("r1"));
    UpdateFlow flow(state, channel, screen(false));
    run(flow.installUpdate());
    EXPECT_EQ(sim.count("update_grant"), 0);
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(inProgress);
}

TEST_F(UpdateFlowTest, SigningOutWhileTheDialogIsOpenMakesUpdateDoNothing) {
    useAgent(R"([)" + signedIn("r1") + "," + R"({"data":{"signed_in":false}}])");
    // The refresh takes the second, signed-out snapshot before the screen answers true, so the
    // flow has to look at the session again after asking.
    UpdateFlow flow(state, channel,
                    screen(true, [this]() -> QCoro::Task<> { co_await state.refresh(); }));
    run(flow.installUpdate());
    EXPECT_EQ(sim.count("update_grant"), 0);
    EXPECT_FALSE(inProgress);
    EXPECT_EQ(failures, 0);
}

TEST_F(UpdateFlowTest, GrantErrorAndRunnerRefusalBothFailWithTheMessage) {
    for (const bool agentRefuses : {true, false}) {
        // These locals shadow the fixture's members to give each round a fresh agent and log. In
        // the first round the agent refuses the grant; in the second it grants and the runner's
        // reply is the refusal.
        SimulatedAgent sim;
        WindowsAgent agent(SimulatedAgent::program(), 30s);
        AppState state(agent, kPace);
        Json scenario = Json::object();
        scenario["commands"]["snapshot"] = parse(signedIn("r1"));
        scenario["commands"]["inbox"] = parse(kInbox);
        scenario["commands"]["update_grant"] =
            agentRefuses ? parse(R"({"error":"rate_limited"})") : parse(kGrant);
        sim.useScenario(scenario);
        run(state.refresh());
        run(state.inbox());
        runnerReply = MethodChannel::Reply{false, {}, QStringLiteral("update_unavailable")};

        UpdateFlow flow(state, channel, screen(true));
        failures = 0;
        inProgress = false;
        run(flow.installUpdate());
        EXPECT_EQ(failures, 1) << agentRefuses;
        EXPECT_FALSE(inProgress) << agentRefuses;
        EXPECT_FALSE(state.lastError().has_value()) << agentRefuses;
        EXPECT_EQ(state.unread(), 1) << agentRefuses; // the entry stays, unread
    }
}

TEST_F(UpdateFlowTest, ANewSignInWhileTheGrantIsAwaitedEndsQuietly) {
    Json scenario = Json::object();
    scenario["commands"]["snapshot"] = parse("[" + signedIn("r1") + "," + signedIn("r2") + "]");
    scenario["commands"]["inbox"] = parse(kInbox);
    Json slowGrant = parse(kGrant);
    slowGrant["delay_ms"] = 300;
    scenario["commands"]["update_grant"] = slowGrant;
    sim.useScenario(scenario);
    run(state.refresh());
    run(state.inbox());

    UpdateFlow flow(state, channel, screen(true));
    // A QCoro task starts running when it is called, so the flow is already under way when the
    // next line refreshes, and the 300 ms delay keeps its grant pending meanwhile.
    auto installing = flow.installUpdate();
    run(state.refresh()); // r2 arrives while the grant is on its way
    run(std::move(installing));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(inProgress);
    EXPECT_EQ(failures, 0);
}

// The sign-out's reply carries no snapshot, so the snapshot still reads signed in under the same
// revision when the grant arrives.
TEST_F(UpdateFlowTest, ASignOutWhileTheGrantIsAwaitedEndsQuietly) {
    Json scenario = Json::object();
    scenario["commands"]["snapshot"] = parse(signedIn("r1"));
    scenario["commands"]["inbox"] = parse(kInbox);
    Json slowGrant = parse(kGrant);
    slowGrant["delay_ms"] = 300;
    scenario["commands"]["update_grant"] = slowGrant;
    scenario["commands"]["logout"] = parse(R"({"data":{}})");
    sim.useScenario(scenario);
    run(state.refresh());
    run(state.inbox());

    UpdateFlow flow(state, channel, screen(true));
    auto installing = flow.installUpdate();
    run(state.action("logout"));
    run(std::move(installing));
    EXPECT_TRUE(calls.isEmpty());
    EXPECT_FALSE(inProgress);
    EXPECT_EQ(failures, 0);
}

TEST_F(UpdateFlowTest, UpdateEntryWithoutAnOfferDoesNothing) {
    Json scenario = Json::object();
    scenario["commands"]["snapshot"] = parse(signedIn("r1"));
    sim.useScenario(scenario);
    // The inbox is never loaded, so the state knows of no offer and the flow has nothing to
    // install.
    run(state.refresh());
    UpdateFlow flow(state, channel, screen(true));
    run(flow.installUpdate());
    EXPECT_EQ(sim.count("update_grant"), 0);
}

struct CheckCase {
    const char* name;
    const char* inbox;
    bool busyInbox;
    std::optional<std::string> message;
};

void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckForUpdatesTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckForUpdatesTest, TellsWhichMessageToShow) {
    SimulatedAgent sim;
    Json scenario = Json::object();
    scenario["commands"]["snapshot"] = parse(signedIn("r1"));
    Json inbox = parse(GetParam().inbox);
    // Keeps the first inbox request unanswered while the check below runs.
    if (GetParam().busyInbox)
        inbox["delay_ms"] = 300;
    scenario["commands"]["inbox"] = inbox;
    sim.useScenario(scenario);
    WindowsAgent agent(SimulatedAgent::program(), 30s);
    AppState state(agent, kPace);
    run(state.refresh());

    // Held so that the pending request can be finished after the check; it uses state and must end
    // before state is destroyed.
    std::optional<QCoro::Task<bool>> running;
    if (GetParam().busyInbox)
        running.emplace(state.inbox());
    EXPECT_EQ(run(checkForUpdates(state, [] { return true; })), GetParam().message);
    if (running)
        run(std::move(*running));
}

// No message is expected when an offer appears. The another_inbox_running row has the same reply
// as up_to_date, so the request already under way is what turns its result into
// update_check_failed. Names use underscores because they become test names unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckForUpdatesTest,
    ::testing::Values(
        CheckCase{"up_to_date", R"({"data":{"messages":[],"channel_ready":true}})", false,
                  "up_to_date"},
        CheckCase{"offer_appears", kInbox, false, std::nullopt},
        CheckCase{"channel_not_ready", R"({"data":{"messages":[],"channel_ready":false}})", false,
                  "update_check_failed"},
        CheckCase{"agent_fails", R"({"error":"rate_limited"})", false, "update_check_failed"},
        CheckCase{"another_inbox_running", R"({"data":{"messages":[],"channel_ready":true}})", true,
                  "update_check_failed"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace travaline
