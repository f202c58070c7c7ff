/*
 * Drives the desktop shell's state from the outside and checks what comes out on each side of it.
 * Answers come from a simulated agent seeded with JSON scenarios, while a fake desktop records
 * window and tray calls in order and plays the user. A typical test seeds a scenario, makes the
 * shell, runs a refresh of the client state, and then compares the shell's properties, the
 * requests the agent counted and the calls the desktop recorded. Order matters throughout: a
 * scenario has to be in place before the client starts on it, and the shell has to exist before
 * the first frame is drawn, because its set-up runs from there.
 */
#include "shell/desktop_shell_state.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "copy/copy.h"
#include "fake_platform.h"
#include "shell/app_frame.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::FakePlatform;
using testing::run;
using testing::SimulatedAgent;

// Long enough that no poll fires while a test runs; each test refreshes when it needs to.
constexpr PollPace kPace{10s, 20s};

// The order is part of what is tested: the list is compared whole with the recorded calls, cut to
// a prefix when a step fails, and split before "setTrayListener" where the reveal belongs. Closing
// is intercepted last, once the tray is complete.
const std::vector<std::string> kSetupSteps{
    "initialiseWindow", "setWindowTitle",    "setWindowMinimumSize", "setWindowSize",
    "centreWindow",     "setWindowListener", "setTrayListener",      "setTrayIcon",
    "setTrayTooltip",   "setTrayMenu",       "setCloseIntercepted",
};

// The first frame's handlers, then what they queued, which the event loop runs right after.
void drawFirstFrame(FakePlatform& platform) {
    // A null receiver means every object of this thread, and the MetaCall filter delivers queued
    // invocations only, so timers and other events stay where they are.
    platform.drawFirstFrame();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// A client of its own beside the fixture's, started on the scenario in use when it is made.
struct SecondClient {
    // The channel name should differ from kUpdateChannelName, which the fixture's shell uses,
    // because channels are looked up by name.
    SecondClient(FakePlatform& platform, const char* channel, ShellOptions options = {})
        : agent(SimulatedAgent::program(), 30s), state(agent, kPace), frame(state, platform, 0ms),
          shell(state, frame, platform, MethodChannel::named(QString::fromLatin1(channel)),
                std::move(options)) {}

    // Each member is built from references to those above it, so this order must hold. Destruction
    // runs in reverse: the shell goes first and the agent last.
    WindowsAgent agent;
    AppState state;
    AppFrame frame;
    DesktopShellState shell;
};

// GoogleTest builds a new fixture object for each test, so every test has its own agent, client
// state and desktop. The shell alone is made late, by the first call of shell().
class DesktopShellTest : public ::testing::Test {
protected:
    // Seeds the simulated agent's state and scripted replies before the client starts.
    void useScenario(const char* scenario) { sim.useScenario(Json::parse(scenario)); }

    // The shell, made on first use so that a test can set the scene before it exists.
    DesktopShellState& shell() {
        // The options are read on the first call only. A test that wants another inboxPeriod must
        // set it before it calls shell(); a later change has no effect.
        if (!shellState) {
            ShellOptions options;
            options.assetFolder = QStringLiteral("/opt/travaline/data/assets");
            options.webOrigin = QStringLiteral("https://travaline.test");
            options.inboxPeriod = inboxPeriod;
            options.messageDuration = 300ms;
            shellState = std::make_unique<DesktopShellState>(
                state, frame, platform,
                MethodChannel::named(QString::fromLatin1(kUpdateChannelName)), options);
        }
        return *shellState;
    }

    // Looks the expected text up by key, so the tests check which key and language the shell chose
    // and don't break when the wording changes.
    QString t(const char* key, const char* language = "en") {
        return copy::trText(std::string_view(key), std::string_view(language));
    }

    // Lets the runner's queued calls and the shell's timers run.
    static void settle(std::chrono::milliseconds time = 50ms) {
        // qWait keeps the event loop running while it waits. Many tests call this before checking
        // that something did not happen, so the time has to be long enough for a wrong request to
        // show up.
        QTest::qWait(static_cast<int>(time.count()));
    }

    // The client state has no way to drop a request it started: let the replies of those the
    // shell started on its own land before the state goes.
    static void quiesce(std::unique_ptr<DesktopShellState>& shell, const AppState& state) {
        // The shell goes first so that it can't start further requests during the wait. A timeout
        // after 3 s is ignored and does not fail the test. The pointer is taken by reference, so
        // the caller's is left null, and one that is already null is fine.
        shell.reset();
        static_cast<void>(QTest::qWaitFor([&] { return !state.busy(); }, 3000));
        settle(250ms);
    }

    // Runs before the fixture's members are destroyed, while the state and its agent can still
    // take in late replies.
    void TearDown() override { quiesce(shellState, state); }

    // Declared in order of dependence, as each of agent, state, frame and shell refers to earlier
    // members. Moving one up would hand out a reference to something not yet constructed.
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, kPace};
    FakePlatform platform;
    AppFrame frame{state, platform, 0ms};
    // Far longer than a test runs, so the periodic inbox request stays out of the counts unless a
    // test shortens it.
    std::chrono::milliseconds inboxPeriod = 180s;
    std::unique_ptr<DesktopShellState> shellState;
};

TEST_F(DesktopShellTest, OnlyTheSpinnerUntilTheFirstRefreshEnds) {
    useScenario(R"({"state":{"signed_in":true}})");
    for (int section : {0, 1, 2, 3}) {
        shell().select(section);
        EXPECT_EQ(shell().content(), "spinner") << section;
    }
    // The loop left section 3 selected, so the end of the refresh alone turns the spinner into the
    // settings, with no further select().
    run(state.refresh());
    EXPECT_EQ(shell().content(), "settings");
}

TEST_F(DesktopShellTest, SignedOutTheHeaderNamesTheSectionOverTheSignInScreen) {
    run(state.refresh());
    struct Case {
        int section;
        const char* title;
        const char* content;
    };
    // The title follows the selected section even where the sign-in screen replaces its content.
    // Settings, section 3, is the one that needs no sign-in.
    for (const Case& c : {Case{0, "connect", "login"}, Case{1, "account", "login"},
                          Case{2, "notifications", "login"}, Case{3, "settings", "settings"}}) {
        shell().select(c.section);
        EXPECT_EQ(shell().headerTitle(), t(c.title));
        EXPECT_EQ(shell().content(), c.content);
        const QVariantList sections = shell().sections();
        // Exactly one entry may be marked: with section 2 selected, index 2 must be true and 0, 1
        // and 3 false.
        for (int index = 0; index < 4; ++index) {
            EXPECT_EQ(sections[index].toMap()[QStringLiteral("selected")].toBool(),
                      index == c.section);
        }
    }
    // The sidebar's notifications entry opens the sign-in screen without asking for an inbox.
    EXPECT_EQ(sim.count("inbox"), 0);
    EXPECT_FALSE(shell().bellEnabled());
    EXPECT_EQ(shell().signedInText(), "");
}

TEST_F(DesktopShellTest, SignedInTheSectionsShowTheirOwnContent) {
    useScenario(R"({"state":{"signed_in":true}})");
    // Made before the refresh, so that the shell is there to see the state turn signed in.
    shell();
    run(state.refresh());
    // Signing in loads the inbox once by itself; opening the section asks again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sim.count("inbox") == 1 && state.inboxScope(); }, 2000));
    EXPECT_EQ(shell().signedInText(), t("signed_in"));
    shell().select(1);
    EXPECT_EQ(shell().content(), "account");
    shell().select(2);
    EXPECT_EQ(shell().content(), "notifications");
    // The wait above also required the first reply to have landed, so a count of 2 means a new
    // request and not the one made on signing in.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") == 2; }, 2000));
}

TEST_F(DesktopShellTest, TheBellIsDisabledWhileSignedOut) {
    run(state.refresh());
    EXPECT_FALSE(shell().bellEnabled());
    // Called directly although the bell is disabled: the method itself has to refuse, leaving the
    // selection at its initial 0 and asking for no inbox.
    shell().openNotifications();
    EXPECT_EQ(shell().selectedSection(), 0);
    settle();
    EXPECT_EQ(sim.count("inbox"), 0);
}

TEST_F(DesktopShellTest, TheBellOpensNotificationsAndLoadsTheInbox) {
    useScenario(R"({"state":{"signed_in":true}})");
    shell();
    run(state.refresh());
    // Signing in loads the inbox once by itself; the bell asks again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sim.count("inbox") == 1 && state.inboxScope(); }, 2000));
    EXPECT_TRUE(shell().bellEnabled());
    shell().openNotifications();
    EXPECT_EQ(shell().selectedSection(), 2);
    EXPECT_EQ(shell().headerTitle(), t("notifications"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") == 2; }, 2000));
}

TEST_F(DesktopShellTest, BadgesAtZeroAndAtOneHundredUnread) {
    Json messages = Json::array();
    // The ids run from m0 to m99 without duplicates, so that with nothing seen the unread count
    // comes to exactly 100.
    for (int index = 0; index < 100; ++index) {
        messages.push_back({{"id", "m" + std::to_string(index)},
                            {"kind", "news"},
                            {"title", "Title"},
                            {"body", "Body"}});
    }
    Json scenario = Json::parse(R"({"state":{"signed_in":true,"inbox":{"messages":[]}}})");
    sim.useScenario(scenario);
    shell();
    run(state.refresh());
    // A count of 0 would not show that an inbox had arrived, so the wait is for the scope, which
    // comes with the reply.
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.inboxScope().has_value(); }, 2000));
    EXPECT_EQ(state.unread(), 0);
    EXPECT_EQ(shell().bellBadge(), "");
    EXPECT_EQ(shell().bellDescription(), "");
    EXPECT_EQ(shell().sections()[2].toMap()[QStringLiteral("badge")].toString(), "");
    EXPECT_EQ(shell().sections()[2].toMap()[QStringLiteral("badgeDescription")].toString(), "");

    // Right to left, counts come isolated left to right, so "99+" never reads "+99"; left to
    // right they stand as they are. A reader hears what the count means, with no direction
    // marks to spell out.
    struct Case {
        const char* language;
        // For 100 unread the bell is capped at "99+" while the sidebar gives the full "100". The
        // heard texts put the same two figures into the unread_count sentence.
        QString bell, sidebar, bellHeard, sidebarHeard;
    };
    // U+2066 opens a left-to-right isolate and U+2069 closes it. Only the visible Persian badges
    // carry them; the heard texts are built from the plain figures.
    const std::vector<Case> cases{
        {"en", QStringLiteral("99+"), QStringLiteral("100"), QStringLiteral("99+ unread"),
         QStringLiteral("100 unread")},
        {"fa", QStringLiteral("\u206699+\u2069"), QStringLiteral("\u2066100\u2069"),
         copy::trText("unread_count", "fa").replace(QStringLiteral("%1"), QStringLiteral("99+")),
         copy::trText("unread_count", "fa").replace(QStringLiteral("%1"), QStringLiteral("100"))},
    };
    for (const Case& c : cases) {
        // A world of its own for each language: an agent keeps the state it wrote last.
        SimulatedAgent world;
        Json rules = Json::object();
        rules["state"] = {{"signed_in", true}, {"language", c.language}};
        // The inbox reply is scripted in full, with an empty seen list so that all 100 messages
        // count as unread.
        rules["commands"]["inbox"]["data"] = {{"messages", messages},
                                              {"seen", Json::array()},
                                              {"scope", "s"},
                                              {"channel_ready", true}};
        world.useScenario(rules);
        SecondClient fresh(platform, "badge-test");
        run(fresh.state.refresh());
        // The refresh is awaited, but the inbox request is one the shell starts by itself, so its
        // result has to be waited for separately.
        ASSERT_TRUE(QTest::qWaitFor([&] { return fresh.state.unread() == 100; }, 2000));
        const QVariantMap sidebar = fresh.shell.sections()[2].toMap();
        EXPECT_EQ(fresh.shell.bellBadge(), c.bell) << c.language;
        EXPECT_EQ(sidebar[QStringLiteral("badge")].toString(), c.sidebar) << c.language;
        EXPECT_EQ(fresh.shell.bellDescription(), c.bellHeard) << c.language;
        EXPECT_EQ(sidebar[QStringLiteral("badgeDescription")].toString(), c.sidebarHeard)
            << c.language;
    }
}

TEST_F(DesktopShellTest, TheThemeButtonSwitchesToTheThemeItShows) {
    struct Case {
        const char* theme; // null: the snapshot has none
        const char* language;
        const char* icon;
        const char* sent;
        // What a reader hears: what a press does, and the theme in force.
        const char* description;
        const char* label;
    };
    // With no theme or "system", the fake desktop's light preference decides, so the button offers
    // dark just as it does for "light". The label still says "system", since it names the setting
    // and not the resulting brightness.
    for (const Case& c : {Case{nullptr, "en", "dark", "dark", "switch_to_dark", "system"},
                          Case{"system", "fa", "dark", "dark", "switch_to_dark", "system"},
                          Case{"light", "en", "dark", "dark", "switch_to_dark", "light"},
                          Case{"dark", "ar", "light", "light", "switch_to_light", "dark"}}) {
        Json snapshot = {{"signed_in", false}, {"language", c.language}};
        // For the null case the key is left out of the snapshot altogether.
        if (c.theme)
            snapshot["theme"] = c.theme;
        Json scenario = Json::object();
        scenario["commands"]["snapshot"]["data"] = snapshot;
        sim.useScenario(scenario);
        SecondClient client(platform, "theme-test");
        run(client.state.refresh());
        EXPECT_EQ(client.shell.themeButtonIcon(), c.icon);
        EXPECT_EQ(client.shell.themeButtonDescription(), copy::trText(c.description, c.language));
        EXPECT_EQ(client.shell.themeLabel(), copy::trText(c.label, c.language));
        client.shell.toggleTheme();
        // toggleTheme() returns before its request is answered, so the request is read only once
        // the client is idle again.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client.state.busy(); }, 2000));
        const Json data = sim.lastRequest("preferences")["data"];
        // The language is sent along with the theme and must be the snapshot's own, so that
        // switching the theme doesn't change it.
        EXPECT_EQ(data, (Json{{"theme", c.sent}, {"language", c.language}}))
            << (c.theme ? c.theme : "(none)");
    }
}

TEST_F(DesktopShellTest, TheBannerTranslatesTheFirstErrorAndRefreshes) {
    useScenario(R"({"state":{"language":"fa","login_error":"login_expired",
                             "error":"proxy_settings_changed"}})");
    run(state.refresh());
    // Both errors are set, and login_error is shown ahead of error, in the snapshot's language.
    EXPECT_EQ(shell().bannerText(), t("login_expired", "fa"));
    shell().refresh();
    // One snapshot came from the refresh above; the second must come from the shell's own
    // refresh().
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.count("snapshot") == 2; }, 2000));
}

TEST_F(DesktopShellTest, AnUnknownErrorShowsTheFallbackText) {
    useScenario(R"({"commands":{"snapshot":{"error":"no_such_code"}}})");
    run(state.refresh());
    EXPECT_EQ(shell().bannerText(), t("service_unavailable"));
    // A first refresh that fails still counts as ended: the spinner gives way to the sign-in
    // screen.
    EXPECT_EQ(shell().content(), "login");
}

TEST_F(DesktopShellTest, SetupPreparesWindowAndTrayInOrderThenReportsReady) {
    shell();
    ::testing::internal::CaptureStderr();
    // The capture covers the first frame alone and is compared whole, so any other line written to
    // stderr during set-up fails the test.
    drawFirstFrame(platform);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "travaline_desktop_ready\n");
    EXPECT_EQ(platform.takeCalls(), kSetupSteps);
    EXPECT_EQ(platform.title, "Travaline 0.1.8");
    EXPECT_EQ(platform.minimumSize, QSize(760, 560));
    EXPECT_EQ(platform.size, QSize(1040, 720));
    // The shell's asset folder with "/tray.ico" added.
    EXPECT_EQ(platform.trayIcon, "/opt/travaline/data/assets/tray.ico");
    EXPECT_EQ(platform.trayTooltip, "Travaline 0.1.8");
    const std::vector<TrayMenuItem> menu{
        {"open", "Travaline"}, {"disconnect", "Disconnect"}, {"", ""}, {"quit", "Close window"}};
    EXPECT_EQ(platform.trayMenu, menu);
    EXPECT_TRUE(platform.closeIntercepted);
}

// The window is revealed by a handler of the first frame that queues the reveal behind the
// frame's other handlers; the tray icon comes after it, the window's own steps before it.
TEST_F(DesktopShellTest, TheWindowIsSetUpBeforeItsRevealAndTheTrayAfterIt) {
    // Registered before the shell exists and queued from inside the handler, so the reveal can
    // land between steps the shell takes directly in its own handler and steps it queues for
    // later.
    platform.afterFirstFrame([this] {
        QMetaObject::invokeMethod(
            &state, [this] { platform.calls.emplace_back("reveal"); }, Qt::QueuedConnection);
    });
    shell();
    drawFirstFrame(platform);
    std::vector<std::string> expected = kSetupSteps;
    // The expected order is the six window steps, the reveal, then the four tray steps and the
    // close interception.
    const auto tray = std::find(expected.begin(), expected.end(), "setTrayListener");
    expected.insert(tray, "reveal");
    EXPECT_EQ(platform.takeCalls(), expected);
}

TEST_F(DesktopShellTest, AFailingSetupStepStopsTheSetupAndReportsTheFailure) {
    for (std::size_t failing = 0; failing < kSetupSteps.size(); ++failing) {
        // A new desktop for each case, so neither recorded calls nor an earlier failure carry
        // over.
        FakePlatform desktop;
        desktop.failing.insert(kSetupSteps[failing]);
        AppFrame caseFrame(state, desktop, 0ms);
        DesktopShellState caseShell(state, caseFrame, desktop,
                                    MethodChannel::named(QStringLiteral("setup-test")), {});
        ::testing::internal::CaptureStderr();
        drawFirstFrame(desktop);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "travaline_desktop_initialization_failed\n")
            << kSetupSteps[failing];
        // The failing call is recorded too, hence the + 1: if index 2 fails, the first three names
        // are expected and nothing after them.
        const std::vector<std::string> attempted(
            kSetupSteps.begin(), kSetupSteps.begin() + static_cast<std::ptrdiff_t>(failing) + 1);
        EXPECT_EQ(desktop.calls, attempted);
        // The close button still closes the window, which ends the client: never a hidden
        // window with no tray icon to bring it back.
        EXPECT_FALSE(desktop.closeIntercepted);
        // Interception is the last step, so a failure at any earlier one never reaches it, and its
        // own failure must leave it off as well.
        desktop.pressCloseButton();
        EXPECT_EQ(desktop.exitCode, 0);
    }
}

TEST_F(DesktopShellTest, ClosingHidesTheWindowAndTheTrayBringsItBack) {
    shell();
    drawFirstFrame(platform);
    // Drops the set-up calls, so that the comparisons below hold only what the clicks caused.
    platform.takeCalls();

    platform.pressCloseButton();
    EXPECT_FALSE(platform.windowShown);
    // Intercepted, the close button only hides the window: no exit code means the process was not
    // asked to end.
    EXPECT_EQ(platform.exitCode, std::nullopt);

    platform.clickTrayIcon();
    EXPECT_TRUE(platform.windowShown);
    EXPECT_EQ(platform.takeCalls(),
              (std::vector<std::string>{"hideWindow", "showWindow", "focusWindow"}));

    // Minimised and then hidden: the menu's first item restores before it shows.
    platform.windowMinimised = true;
    // Hiding leaves the minimised flag set, which is why "restoreWindow" appears here and not in
    // the first round.
    platform.pressCloseButton();
    platform.chooseTrayMenuItem(QStringLiteral("open"));
    EXPECT_TRUE(platform.windowShown);
    EXPECT_FALSE(platform.windowMinimised);
    EXPECT_EQ(platform.takeCalls(), (std::vector<std::string>{"hideWindow", "restoreWindow",
                                                              "showWindow", "focusWindow"}));
}

TEST_F(DesktopShellTest, CloseWindowEndsTheProcessWhileConnectedAndLeavesTheAgentRunning) {
    useScenario(R"({"state":{"signed_in":true,"connection":{"state":"connected"}}})");
    run(state.refresh());
    ASSERT_EQ(state.connection(), "connected");
    shell();
    drawFirstFrame(platform);
    platform.takeCalls();

    platform.chooseTrayMenuItem(QStringLiteral("quit"));
    // The tray icon has to go before the process ends, as nothing can remove it afterwards.
    EXPECT_EQ(platform.takeCalls(), (std::vector<std::string>{"removeTrayIcon", "exitProcess"}));
    EXPECT_EQ(platform.exitCode, 0);
    // Gives a mistaken disconnect time to reach the agent before its absence is checked.
    settle();
    // Nothing was asked of the agent, and its link stays open.
    EXPECT_EQ(sim.count("disconnect"), 0);
    // Records without an "event" field yield the empty string and pass.
    for (const Json& record : sim.log())
        EXPECT_NE(record.value("event", ""), "stdin_closed");
}

TEST_F(DesktopShellTest, TheTrayDisconnectItemSendsDisconnect) {
    useScenario(R"({"state":{"signed_in":true,"connection":{"state":"connected"}}})");
    run(state.refresh());
    shell();
    drawFirstFrame(platform);
    platform.chooseTrayMenuItem(QStringLiteral("disconnect"));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return sim.count("disconnect") == 1 && !state.busy(); }, 2000));
    // The data is expected to be an empty object, not null.
    EXPECT_EQ(sim.lastRequest("disconnect")["data"], Json::object());
}

TEST_F(DesktopShellTest, LoginEventRevealsTheWindowByTheRule) {
    // The first event is seen while a sign-in is only waiting; then it changes twice.
    useScenario(R"({"commands":{"snapshot":[
        {"data":{"login_event":5,"login_state":"waiting"}},
        {"data":{"login_event":5,"login_state":"complete"}},
        {"data":{"login_event":6,"login_state":"failed"}},
        {"data":{"login_state":"failed"}},
        {"data":{"login_event":7,"login_state":"complete"}}]}})");
    shell();
    const std::vector<std::string> reveal{"showWindow", "focusWindow"};
    // Event 5 is the first seen and only waiting, so nothing happens; its completion keeps the
    // number 5, so still nothing. 6 differs from 5 and reveals the window, even though that
    // sign-in failed. A snapshot without an event does nothing, and 7 reveals again.
    const std::vector<std::vector<std::string>> expected{{}, {}, reveal, {}, reveal};
    for (const auto& calls : expected) {
        // Each refresh takes the next scripted snapshot, so the order of the replies and of the
        // expected calls must match.
        run(state.refresh());
        EXPECT_EQ(platform.takeCalls(), calls) << state.snapshot().dump();
    }
}

TEST_F(DesktopShellTest, AFirstEventOfACompletedSignInRevealsTheWindow) {
    useScenario(R"({"commands":{"snapshot":{"data":{"login_event":1,"login_state":"complete"}}}})");
    shell();
    // The fake desktop starts with the window shown; without this line the check below would pass
    // whatever the shell did.
    platform.windowShown = false;
    run(state.refresh());
    EXPECT_TRUE(platform.windowShown);
}

TEST_F(DesktopShellTest, SigningInLoadsTheInboxOnce) {
    // The single scripted snapshot answers the first refresh as signed out. After that the seeded
    // state answers, so the second refresh is the moment of signing in and the third changes
    // nothing.
    useScenario(R"({"state":{"signed_in":true},
                    "commands":{"snapshot":[{"data":{"signed_in":false}}]}})");
    shell();
    run(state.refresh());
    settle();
    EXPECT_EQ(sim.count("inbox"), 0);
    run(state.refresh());
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") == 1; }, 2000));
    run(state.refresh());
    settle();
    EXPECT_EQ(sim.count("inbox"), 1);
}

TEST_F(DesktopShellTest, TheInboxTimerAsksOnlyWhileSignedIn) {
    // Has to come before shell(), which copies the period into the options once.
    inboxPeriod = 100ms;
    shell();
    run(state.refresh());
    // Spans three periods of 100 ms, so a timer that ignored the sign-in state would have asked by
    // now.
    settle(350ms);
    EXPECT_EQ(sim.count("inbox"), 0);

    useScenario(R"({"commands":{"snapshot":{"data":{"signed_in":true}}}})");
    // The fixture's client started signed out, so a second one is started on the new scenario. The
    // fixture's shell keeps its timer running, but its state is still signed out and it adds
    // nothing to the count.
    WindowsAgent signedInAgent(SimulatedAgent::program(), 30s);
    AppState signedIn(signedInAgent, kPace);
    AppFrame signedInFrame(signedIn, platform, 0ms);
    ShellOptions options;
    options.inboxPeriod = 100ms;
    auto signedInShell = std::make_unique<DesktopShellState>(
        signedIn, signedInFrame, platform, MethodChannel::named(QStringLiteral("timer-test")),
        options);
    run(signedIn.refresh());
    // One on signing in, then one every period.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") >= 3; }, 3000));
    // TearDown covers the fixture's shell only. This one has a fast timer and must be stopped,
    // with its replies in, before the local state and agent are destroyed.
    quiesce(signedInShell, signedIn);
}

TEST_F(DesktopShellTest, TheSupportButtonOpensTheContactPage) {
    shell().openSupport();
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    // The shell's web origin followed by "/contact/".
    EXPECT_EQ(platform.openedUrls.front(), QUrl("https://travaline.test/contact/"));
}

TEST_F(DesktopShellTest, TheLogoFollowsTheBrightnessInForce) {
    useScenario(R"({"state":{"theme":"system"}})");
    run(state.refresh());
    EXPECT_EQ(shell().logo(), QUrl::fromLocalFile("/opt/travaline/data/assets/logo-tq.png"));
    // No refresh follows: with the theme set to "system", the desktop's change alone must switch
    // both the frame and the logo.
    platform.changeSystemTheme(true);
    EXPECT_TRUE(frame.dark());
    EXPECT_EQ(shell().logo(), QUrl::fromLocalFile("/opt/travaline/data/assets/logo-tq-dark.png"));
}

TEST_F(DesktopShellTest, RunnerCallsOnTheUpdateChannel) {
    // Looking up the name the shell was given yields the same channel, so the test can speak in
    // the runner's place.
    MethodChannel& channel = MethodChannel::named(QString::fromLatin1(kUpdateChannelName));
    useScenario(R"({"state":{"language":"ar"}})");
    run(state.refresh());
    shell();

    channel.notifyUi(QStringLiteral("updateFailed"));
    settle();
    EXPECT_EQ(shell().message(), t("update_failed", "ar"));
    // The fixture sets messages to last 300 ms: still there after the 50 ms settle, gone well
    // within 2 s.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell().message().isEmpty(); }, 2000));

    shell().setUpdateInProgress(true);
    channel.notifyUi(QStringLiteral("updateClosed"));
    settle();
    EXPECT_FALSE(shell().updateInProgress());

    channel.notifyUi(QStringLiteral("somethingElse"));
    settle();
    // The first frame is never drawn here, so there are no set-up calls to discount: neither the
    // two known calls nor the unknown one may touch the window or tray.
    EXPECT_TRUE(platform.takeCalls().empty());
}

TEST_F(DesktopShellTest, ShutdownForUpdateClosesTheAgentLinkThenEnds) {
    run(state.refresh());
    shell();
    drawFirstFrame(platform);
    platform.takeCalls();
    MethodChannel::named(QString::fromLatin1(kUpdateChannelName))
        .notifyUi(QStringLiteral("shutdownForUpdate"));
    // The exit comes some time after the notification, so it is waited for instead of being
    // checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return platform.exitCode.has_value(); }, 3000));
    EXPECT_EQ(platform.exitCode, 0);
    EXPECT_EQ(platform.takeCalls(), (std::vector<std::string>{"removeTrayIcon", "exitProcess"}));
    // This sets it apart from the tray's quit, which makes the same two desktop calls but leaves
    // the agent's link open.
    EXPECT_TRUE(sim.waitForEvent("stdin_closed", 2s));
}

TEST_F(DesktopShellTest, AGoneShellNoLongerHearsTheRunner) {
    shell().setUpdateInProgress(true);
    // A handler still registered on the channel after this would run on a destroyed shell, so the
    // shell's end has to take its handler away. The channel outlives it and can still be notified.
    shellState.reset();
    MethodChannel::named(QString::fromLatin1(kUpdateChannelName))
        .notifyUi(QStringLiteral("updateFailed"));
    settle();
    EXPECT_TRUE(platform.calls.empty());
}

} // namespace
} // namespace travaline
