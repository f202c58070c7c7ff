/*
 * Drives the shell's panels end to end: a simulated agent answers commands, AppState takes the
 * answers in, and the panels of a DesktopShellState are read back as a window would show them.
 * Most tests first set a scenario, then call refresh(), which builds the shell if needed and
 * brings in one snapshot, and then compare panel properties with texts from the catalogue.
 * Commands go the other way, from a panel method through the state to the agent, where the
 * simulator counts them and keeps the last request. Scripted snapshots are used up in order, so
 * the number and order of refreshes in a test must match its script.
 */
#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "copy/copy.h"
#include "fake_platform.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/panels/panel_rules.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QTest>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::FakePlatform;
using testing::run;
using testing::SimulatedAgent;

// Both times are longer than any single wait in these tests (3 s at most), so that a poll is
// unlikely to slip in between two refreshes and use up a scripted snapshot.
constexpr PollPace kPace{10s, 20s};
// The fixed clock handed to the shell. Durations are measured against it: a connected_at of
// 1749996275 lies 3725 seconds back, which must show as 1:02:05.
constexpr std::int64_t kNow = 1'750'000'000;

// Expected texts come from the catalogue itself, so the tests check which text a panel picks in
// which language and keep passing when its wording is edited.
QString t(const char* key, const char* language = "en") {
    return copy::trText(std::string_view(key), std::string_view(language));
}

// A figure inside a right-to-left layout, and as a left-to-right one shows it.
QString ltr(const char* text) {
    // Uses the shared helper, so an expectation built with this cannot reveal a mistake in the
    // helper itself.
    return leftToRight(QString::fromUtf8(text));
}
QString plain(const char* text) {
    return QString::fromUtf8(text);
}

// The panels over a shell whose agent answers each refresh with the next scripted snapshot.
class PanelsTest : public ::testing::Test {
protected:
    // Each refresh, in turn, gets the next of these snapshots as it is.
    void scriptSnapshots(const std::vector<const char*>& snapshots, const Json& otherRules = {}) {
        Json rules = Json::array();
        // Each snapshot is parsed and wrapped as the data of one rule. The list order is the order
        // in which refreshes receive them.
        for (const char* snapshot : snapshots)
            rules.push_back({{"data", Json::parse(snapshot)}});
        Json scenario = {{"commands", {{"snapshot", rules}}}};
        // The default argument is a null Json, not an empty object, so nothing is merged unless a
        // caller passes an object. A "snapshot" key in it would replace the scripted list.
        if (otherRules.is_object())
            scenario["commands"].update(otherRules);
        sim.useScenario(scenario);
    }

    // For scenarios that give the agent a starting state or delays instead of a list of finished
    // snapshots.
    void useScenario(const char* scenario) { sim.useScenario(Json::parse(scenario)); }

    DesktopShellState& shell() {
        // Built on first use and then kept, so a test can set its scenario before the shell
        // exists, and panel references taken from it stay good until TearDown. The options matter
        // to the expectations: the web origin is the start of the billing address and of the
        // accepted sign-in page, and the message duration is short enough to wait out.
        if (!shellState) {
            ShellOptions options;
            options.assetFolder = QStringLiteral("/opt/travaline/data/assets");
            options.webOrigin = QStringLiteral("https://travaline.test");
            options.messageDuration = 300ms;
            shellState = std::make_unique<DesktopShellState>(
                state, frame, platform, MethodChannel::named(QStringLiteral("panels-test")),
                options, [] { return kNow; });
        }
        return *shellState;
    }

    void refresh() {
        // Called just to make sure that the shell exists before the snapshot arrives.
        shell();
        run(state.refresh());
    }

    void waitUntilIdle() {
        // A failed ASSERT in a helper leaves the helper alone; the calling test records the
        // failure but carries on with its next line.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !state.busy(); }, 3000));
    }

    void TearDown() override {
        // The shell goes first because it was built on the state, the frame and the platform. An
        // action still running then gets up to 3 s to end, and the event loop turns for another
        // 250 ms before the remaining members are destroyed. The result of the wait is dropped on
        // purpose: running out of time here does not fail a test.
        shellState.reset();
        static_cast<void>(QTest::qWaitFor([&] { return !state.busy(); }, 3000));
        QTest::qWait(250);
    }

    // The order of these members counts: the agent is handed to the state, and the state and the
    // platform to the frame, so each must be declared before what uses it. Destruction runs in
    // reverse.
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, kPace};
    FakePlatform platform;
    AppFrame frame{state, platform, 0ms};
    std::unique_ptr<DesktopShellState> shellState;
};

// One snapshot for each refresh below, walking the panel from knowing nothing to connected. Adding
// a refresh or a snapshot shifts all the steps after it.
TEST_F(PanelsTest, ConnectionPanelFollowsTheSnapshot) {
    scriptSnapshots({
        R"({"signed_in":true})",
        R"({"signed_in":true,"state":"connecting","account":{"access":{"allowed":false}},
            "diagnostics":{}})",
        R"({"signed_in":true,"state":"reconnecting","connection_mode":"proxy",
            "account":{"access":{"allowed":true}},"diagnostics":{"phase":"starting_tunnel"}})",
        R"({"signed_in":true,"state":"connecting","account":{"access":{"allowed":"yes"}}})",
        R"({"signed_in":true,"state":"connected","connected_at":1749996275,"response_ms":84,
            "account":{"access":{"allowed":true}},"diagnostics":{"phase":"retrying"}})",
        R"({"signed_in":true,"state":"connected","response_ms":12.5})",
    });
    ConnectionPanel& panel = *shell().connection();

    // Nothing known: not connected, tunnel, and without access no way to start.
    refresh();
    EXPECT_EQ(panel.status(), t("disconnected"));
    EXPECT_EQ(panel.mode(), "tunnel");
    EXPECT_EQ(panel.buttonCommand(), "connect");
    EXPECT_EQ(panel.buttonTooltip(), t("connect"));
    EXPECT_FALSE(panel.buttonEnabled());
    EXPECT_TRUE(panel.accountLinkShown());
    EXPECT_EQ(panel.phase(), "");
    EXPECT_EQ(panel.response(), QStringLiteral("\u2014"));
    EXPECT_EQ(panel.duration(), QStringLiteral("\u2014"));
    EXPECT_EQ(panel.caption(), t("automatic"));

    // Connecting without access: it can still be cancelled; the phase defaults.
    refresh();
    EXPECT_EQ(panel.status(), t("connecting"));
    EXPECT_TRUE(panel.inTransition());
    EXPECT_TRUE(panel.buttonEnabled());
    EXPECT_EQ(panel.buttonCommand(), "disconnect");
    EXPECT_EQ(panel.buttonTooltip(), t("disconnect"));
    EXPECT_EQ(panel.phase(), t("checking_tunnel"));
    EXPECT_TRUE(panel.accountLinkShown());

    // Access is now granted, so the account link goes. The phase named in the diagnostics takes
    // the place of the default one, and the mode follows connection_mode.
    refresh();
    EXPECT_EQ(panel.status(), t("reconnecting"));
    EXPECT_EQ(panel.mode(), "proxy");
    EXPECT_EQ(panel.phase(), t("starting_tunnel"));
    EXPECT_FALSE(panel.accountLinkShown());

    // No diagnostics map: no phase line. An "allowed" that is not true is no access.
    refresh();
    EXPECT_EQ(panel.phase(), "");
    EXPECT_TRUE(panel.accountLinkShown());

    // Connected: the phase goes, the metrics count.
    refresh();
    // This snapshot still carries a "retrying" phase, so the empty phase line comes from being
    // connected, not from missing data.
    EXPECT_TRUE(panel.connected());
    EXPECT_EQ(panel.phase(), "");
    EXPECT_EQ(panel.response(), plain("84 ms"));
    // 1750000000 - 1749996275 = 3725 s, that is 1 h, 2 min and 5 s.
    EXPECT_EQ(panel.duration(), plain("1:02:05"));

    // Connected without a connected_at: the duration reads zero, not the dash shown while
    // disconnected. A fractional response time keeps its fraction.
    refresh();
    EXPECT_EQ(panel.duration(), plain("0:00:00"));
    EXPECT_EQ(panel.response(), plain("12.5 ms"));
}

// The 400 ms delay on connection_mode holds the state busy long enough to look at the disabled
// controls and press one of them.
TEST_F(PanelsTest, TheConnectButtonAndModeSendTheirCommandsAndWaitWhileBusy) {
    useScenario(R"({"state":{"signed_in":true},
                    "commands":{"connection_mode":{"delay_ms":400}}})");
    refresh();
    ConnectionPanel& panel = *shell().connection();
    // A precondition for the rest: if the button were already disabled, the ignored press below
    // would prove nothing about being busy.
    ASSERT_TRUE(panel.buttonEnabled());

    panel.chooseMode(QStringLiteral("tunnel")); // already chosen: nothing to send
    panel.chooseMode(QStringLiteral("proxy"));
    // Checked without waiting, so chooseMode must have started its action by the time it returns.
    ASSERT_TRUE(state.busy());
    EXPECT_FALSE(panel.modeEnabled());
    EXPECT_FALSE(panel.buttonEnabled());
    panel.pressButton(); // disabled: nothing sent
    waitUntilIdle();
    // One request for two choices, and its data names the proxy: choosing the current mode again
    // sent nothing.
    EXPECT_EQ(sim.count("connection_mode"), 1);
    EXPECT_EQ(sim.lastRequest("connection_mode")["data"], Json({{"mode", "proxy"}}));
    // Counted after the state is idle again, so the press made while busy was dropped, not queued
    // for later.
    EXPECT_EQ(sim.count("connect"), 0);

    panel.pressButton();
    waitUntilIdle();
    EXPECT_EQ(sim.count("connect"), 1);
    EXPECT_EQ(sim.lastRequest("connect")["data"], Json::object());
    EXPECT_TRUE(panel.connected());
    // The same button now carries the opposite command, so the next press disconnects.
    EXPECT_EQ(panel.buttonCommand(), "disconnect");
    panel.pressButton();
    waitUntilIdle();
    EXPECT_EQ(sim.count("disconnect"), 1);

    // Starts from another section, so that arriving at section 1 can be put down to openAccount().
    shell().select(0);
    panel.openAccount();
    EXPECT_EQ(shell().selectedSection(), 1);
}

// Covers the limit being absent, zero, exceeded or ordinary, and the renewal date being absent,
// null, unreadable or valid.
TEST_F(PanelsTest, UsageBlockCases) {
    scriptSnapshots({
        R"({"signed_in":true})",
        R"({"signed_in":true,"account":{"usage":{"used_bytes":1610612736,
            "limit_bytes":53687091200,"resets_at":"2025-12-31"}}})",
        R"({"signed_in":true,"account":{"usage":{"used_bytes":1073741824,"limit_bytes":0}}})",
        R"({"signed_in":true,"account":{"usage":{"used_bytes":3221225472,
            "limit_bytes":2147483648,"resets_at":"soon"}}})",
        R"({"signed_in":true,"account":{"usage":{"used_bytes":1073741824,"resets_at":null}}})",
        R"({"signed_in":true,"language":"ar","account":{"usage":{"used_bytes":1610612736,
            "limit_bytes":53687091200,"resets_at":"2025-12-31"}}})",
    });
    UsageBlock& usage = *shell().usage();
    struct Case {
        const char* value;
        double fill;
        QString resets; // empty: no line
    };
    // These match the first five snapshots one to one. With 1 GiB = 1073741824 bytes, 1610612736
    // bytes are 1.5 GiB and 53687091200 are 50 GiB, so the fill is 1.5 / 50 = 0.03. A zero limit
    // gives a fill of 0 instead of a division by zero, and 3 GiB of 2 GiB stops at 1. An
    // unreadable date such as "soon" reads as unlimited, while null or no date hides the line.
    const std::vector<Case> cases{
        {"0.0 GiB / Unlimited", 0, {}},
        {"1.5 GiB / 50.0 GiB", 0.03, t("renews") + ": " + plain("2025-12-31")},
        {"1.0 GiB / 0.0 GiB", 0, {}},
        {"3.0 GiB / 2.0 GiB", 1, t("renews") + ": " + t("unlimited")},
        {"1.0 GiB / Unlimited", 0, {}},
    };
    for (const Case& c : cases) {
        refresh();
        EXPECT_EQ(usage.value(), plain(c.value)) << c.value;
        EXPECT_DOUBLE_EQ(usage.fill(), c.fill) << c.value;
        EXPECT_EQ(usage.resetsShown(), !c.resets.isEmpty()) << c.value;
        EXPECT_EQ(usage.resets(), c.resets) << c.value;
    }
    // Arabic words around, the numbers still read left to right inside their isolate.
    refresh();
    // The sixth snapshot, kept back from the loop, repeats the figures of the second one in
    // Arabic.
    EXPECT_EQ(usage.label(), t("usage", "ar"));
    EXPECT_EQ(usage.value(), ltr("1.5 GiB / 50.0 GiB"));
    EXPECT_EQ(usage.resets(), t("renews", "ar") + ": " + ltr("2025-12-31"));
}

// Inside Arabic text every number, duration, date and the version sit in a left-to-right
// isolate, written out here so that a change to the helper cannot hide a missing one.
TEST_F(PanelsTest, InArabicNumbersDurationsDatesAndTheVersionReadLeftToRight) {
    scriptSnapshots({R"({"signed_in":true,"language":"ar","state":"connected",
        "connected_at":1749996275,"response_ms":84,"account":{"email":"sam@example.com",
        "access":{"allowed":true,"expires_at":"2025-12-31"},
        "usage":{"used_bytes":1610612736,"resets_at":"2026-01-01"}}})"});
    refresh();
    auto isolated = [](const char16_t* text) {
        return u'\u2066' + QString::fromUtf16(text) + u'\u2069';
    };
    EXPECT_EQ(shell().connection()->response(), isolated(u"84 ms"));
    EXPECT_EQ(shell().connection()->duration(), isolated(u"1:02:05"));
    EXPECT_EQ(shell().account()->expires(), isolated(u"2025-12-31"));
    // One isolate spans the whole value, the translated word included; it does not wrap the number
    // alone.
    EXPECT_EQ(shell().usage()->value(),
              u'\u2066' + QStringLiteral("1.5 GiB / ") + t("unlimited", "ar") + u'\u2069');
    // The label and the colon stay outside the isolate, so they follow the direction of the text
    // around them.
    EXPECT_EQ(shell().usage()->resets(), t("renews", "ar") + ": " + isolated(u"2026-01-01"));
    // The version is written out here and again in the expected report further down; both must
    // change when the app's version does.
    EXPECT_EQ(shell().version(), isolated(u"0.1.8"));
}

TEST_F(PanelsTest, AccountPanelCases) {
    scriptSnapshots({
        R"({"signed_in":true})",
        R"({"signed_in":true,"account":{"email":"","access":{"allowed":true,"expires_at":"2025-12-31"}}})",
        R"({"signed_in":true,"account":{"email":"sam@example.com",
            "access":{"allowed":true,"expires_at":"later"}}})",
    });
    AccountPanel& panel = *shell().account();
    shell().select(1);

    // Signed in, but without account data: a dash for the identity, inactive, and no billing link.
    refresh();
    EXPECT_EQ(panel.identity(), QStringLiteral("\u2014"));
    EXPECT_EQ(panel.membership(), t("inactive"));
    EXPECT_EQ(panel.expires(), t("unlimited"));
    EXPECT_FALSE(panel.billingShown());

    // Access is allowed here but the email is empty, and billing stays hidden; it appears with the
    // next snapshot, which has an email.
    refresh();
    EXPECT_EQ(panel.membership(), t("active"));
    EXPECT_EQ(panel.expires(), plain("2025-12-31"));
    EXPECT_FALSE(panel.billingShown());
    panel.openBilling(); // not shown: nothing opens
    EXPECT_TRUE(platform.openedUrls.empty());

    refresh();
    EXPECT_EQ(panel.identity(), "sam@example.com");
    // "later" is no date, so the expiry falls back to unlimited, just as when it is missing.
    EXPECT_EQ(panel.expires(), t("unlimited"));
    ASSERT_TRUE(panel.billingShown());
    panel.openBilling();
    // A count of one also confirms that the earlier call, made while billing was hidden, opened
    // nothing. It guards the index below as well.
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    EXPECT_EQ(platform.openedUrls[0],
              QUrl(QStringLiteral("https://travaline.test/dashboard/billing/")));
}

TEST_F(PanelsTest, TheReportGoesToTheClipboardAndIsAnnouncedOnlyWhileShown) {
    scriptSnapshots({R"({"signed_in":true,"state":"connected",
                         "diagnostics":{"phase":"checking_tunnel","route":"r1"}})"});
    refresh();
    AccountPanel& panel = *shell().account();
    shell().select(1);
    panel.copyDiagnostics();
    // The text is compared exactly, so the two-space indent and the key order count. "state"
    // stands before "connection", which a JSON object that sorts its keys would turn round. The
    // snapshot's diagnostics map appears under "connection".
    EXPECT_EQ(platform.clipboard, "{\n  \"app_version\": \"0.1.8\",\n  \"state\": \"connected\",\n"
                                  "  \"connection\": {\n    \"phase\": \"checking_tunnel\",\n"
                                  "    \"route\": \"r1\"\n  }\n}");
    EXPECT_EQ(shell().message(), t("copied"));
    // The message goes after its time.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell().message().isEmpty(); }, 2000));

    // Another section in front: copied all the same, but nobody is told.
    platform.clipboard.clear();
    // The first message has run out by now, so an empty message below means that no new one was
    // shown.
    shell().select(0);
    panel.copyDiagnostics();
    EXPECT_FALSE(platform.clipboard.isEmpty());
    EXPECT_EQ(shell().message(), "");

    // A clipboard that refuses: "Report copied" would be untrue.
    shell().select(1);
    platform.clipboard.clear();
    // The refusal stays in force for the rest of the test, which is why this case comes last.
    platform.failing.insert("setClipboardText");
    panel.copyDiagnostics();
    EXPECT_EQ(shell().message(), "");
}

TEST_F(PanelsTest, SignOutOnlyOnYesAndRefreshWaitsForOtherActions) {
    useScenario(R"({"state":{"signed_in":true},"commands":{"refresh":{"delay_ms":400}}})");
    refresh();
    AccountPanel& panel = *shell().account();
    shell().select(1);

    panel.answerSignOut(false);
    // Gives a logout sent by mistake time to reach the simulator; counting at once could miss it.
    QTest::qWait(100);
    EXPECT_EQ(sim.count("logout"), 0);

    panel.refresh();
    // The 400 ms delay of the refresh command keeps this window open while the button is checked.
    ASSERT_TRUE(state.busy());
    EXPECT_FALSE(panel.refreshEnabled());
    waitUntilIdle();
    EXPECT_EQ(sim.count("refresh"), 1);
    EXPECT_TRUE(panel.refreshEnabled());

    panel.answerSignOut(true);
    waitUntilIdle();
    EXPECT_EQ(sim.count("logout"), 1);
    // Signing out is a single logout command; the client does not send a disconnect of its own
    // beside it.
    EXPECT_EQ(sim.count("disconnect"), 0);
    EXPECT_FALSE(state.signedIn());
    // The account section is still the selected one, yet the sign-in screen takes its place.
    EXPECT_EQ(shell().content(), "login");
}

TEST_F(PanelsTest, SignInScreenShowsTheWaitingLineAndIsDisabledWithoutTheService) {
    scriptSnapshots({
        R"({})",
        R"({"login_state":"waiting"})",
        R"({"login_state":"working"})",
        R"({"login_state":"complete"})",
    });
    LoginPanel& panel = *shell().login();
    // The expected line for each snapshot in turn, as a catalogue key: "waiting" and "working"
    // share one text, while no login state and "complete" show none. The button stays enabled
    // throughout, so a sign-in can be started again while one is waiting.
    for (const char* line : {"", "browser_login", "browser_login", ""}) {
        refresh();
        EXPECT_EQ(panel.waiting(), *line != '\0');
        EXPECT_EQ(panel.waitingText(), *line ? t(line) : QString());
        EXPECT_TRUE(panel.buttonEnabled());
    }
    EXPECT_EQ(panel.heading(), t("welcome"));
    EXPECT_EQ(panel.buttonText(), t("signin"));
}

TEST_F(PanelsTest, SignInIsDisabledWhileTheLocalServiceIsUnavailable) {
    for (const char* code : {"local_service_unavailable", "local_service_forbidden"}) {
        // Each code gets its own simulator, agent, state and shell, so the second round cannot
        // pass on what the first one left behind. The declaration order matters as in the fixture:
        // each object is built on earlier ones and destroyed before them.
        SimulatedAgent failing;
        failing.useScenario({{"commands", {{"snapshot", {{"error", code}}}}}});
        WindowsAgent failingAgent(SimulatedAgent::program(), 30s);
        AppState failingState(failingAgent, kPace);
        AppFrame failingFrame(failingState, platform, 0ms);
        DesktopShellState failingShell(failingState, failingFrame, platform,
                                       MethodChannel::named(QStringLiteral("sign-in-test")), {});
        run(failingState.refresh());
        EXPECT_FALSE(failingShell.login()->buttonEnabled()) << code;
        // The error code doubles as the catalogue key of the banner text.
        EXPECT_EQ(failingShell.bannerText(), t(code));
    }
}

TEST_F(PanelsTest, SignInOpensOnlyTheAuthorizationPage) {
    // Only the first reply has both the right origin and the right path. The others each break one
    // thing: another page of the same site, the right path on another host, a url that is no
    // string, and no url at all.
    const std::vector<Json> replies{
        {{"url", "https://travaline.test/mobile/authorize/?state=n1"}},
        {{"url", "https://travaline.test/contact/"}},
        {{"url", "https://elsewhere.test/mobile/authorize/?state=n1"}},
        {{"url", 42}},
        Json::object(),
    };
    Json rules = Json::array();
    for (const Json& reply : replies)
        rules.push_back({{"data", reply}});
    // One more rule than there are replies: the last press meets an error instead of data.
    rules.push_back({{"error", "rate_limited"}});
    sim.useScenario({{"commands", {{"begin_login", rules}}}});
    refresh();
    LoginPanel& panel = *shell().login();
    // The <= is deliberate: five replies and the error rule need six presses.
    for (std::size_t press = 0; press <= replies.size(); ++press)
        run(panel.signIn());
    // Each press did ask the agent, so the pages that stayed closed were turned down after the
    // reply came in.
    EXPECT_EQ(sim.count("begin_login"), static_cast<long>(replies.size() + 1));
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    EXPECT_EQ(platform.openedUrls[0].toString(),
              QStringLiteral("https://travaline.test/mobile/authorize/?state=n1"));
    EXPECT_EQ(sim.lastRequest("begin_login")["data"], Json::object());
    EXPECT_EQ(shell().bannerText(), t("rate_limited"));
}

TEST_F(PanelsTest, SettingsSendBothPreferencesAndWaitWhileBusy) {
    useScenario(R"({"commands":{"preferences":[{"delay_ms":400}]}})");
    refresh();
    SettingsPanel& panel = *shell().settings();
    // Signed out, the first screen is the sign-in, but the settings can still be opened.
    EXPECT_EQ(shell().content(), "login");
    shell().select(3);
    EXPECT_EQ(shell().content(), "settings");
    EXPECT_EQ(panel.theme(), "system");
    EXPECT_EQ(panel.languageIndex(), 0);
    EXPECT_EQ(panel.heading(), t("appearance"));

    // The choices are announced anew only when their words change, as each new list rebuilds
    // the selectors' buttons.
    QSignalSpy themesChanged(&panel, &SettingsPanel::themesChanged);
    // Watched from here, after the first refresh, so that only later changes are counted. The
    // repeated refresh brings the same language and must stay silent.
    QSignalSpy modesChanged(shell().connection(), &ConnectionPanel::modesChanged);
    refresh();
    EXPECT_EQ(themesChanged.count(), 0);
    EXPECT_EQ(modesChanged.count(), 0);

    panel.chooseLanguage(QStringLiteral("fa"));
    ASSERT_TRUE(state.busy());
    EXPECT_FALSE(panel.enabled());
    panel.chooseTheme(QStringLiteral("dark")); // disabled meanwhile: not sent
    waitUntilIdle();
    EXPECT_EQ(sim.count("preferences"), 1);
    // The theme was not touched, yet it goes along with its current value: a preferences request
    // carries both settings.
    EXPECT_EQ(sim.lastRequest("preferences")["data"],
              Json({{"theme", "system"}, {"language", "fa"}}));
    // Index 2 is the third entry of the fixed order English, Chinese, Persian, Arabic, checked by
    // name further down.
    EXPECT_EQ(panel.languageIndex(), 2);
    EXPECT_EQ(panel.heading(), t("appearance", "fa"));
    EXPECT_EQ(themesChanged.count(), 1);
    EXPECT_EQ(modesChanged.count(), 1);
    EXPECT_TRUE(frame.rightToLeft());

    panel.chooseTheme(QStringLiteral("dark"));
    waitUntilIdle();
    // The language chosen before is sent again beside the new theme, so changing one does not
    // reset the other.
    EXPECT_EQ(sim.lastRequest("preferences")["data"],
              Json({{"theme", "dark"}, {"language", "fa"}}));
    EXPECT_EQ(panel.theme(), "dark");

    // The language names stay as written in every language, in their fixed order.
    QStringList names;
    for (const QVariant& item : panel.languages())
        names << item.toMap()[QStringLiteral("label")].toString();
    EXPECT_EQ(names, QStringList({QStringLiteral("English"), QStringLiteral("简体中文"),
                                  QStringLiteral("فارسی"), QStringLiteral("العربية")}));
    QStringList themes;
    for (const QVariant& item : panel.themes())
        themes << item.toMap()[QStringLiteral("label")].toString();
    // Unlike the language names, the theme labels are translated, here into Persian, in the order
    // light, dark, system.
    EXPECT_EQ(themes, QStringList({t("light", "fa"), t("dark", "fa"), t("system", "fa")}));
}

// Unknown values from the agent fall back to a choice the selectors do have, so that one entry is
// always marked.
TEST_F(PanelsTest, AThemeOrLanguageTheClientDoesNotOfferSelectsSystemAndEnglish) {
    scriptSnapshots({R"({"theme":"sepia","language":"de"})"});
    refresh();
    EXPECT_EQ(shell().settings()->theme(), "system");
    EXPECT_EQ(shell().settings()->languageIndex(), 0);
}

TEST_F(PanelsTest, TheLicencesListEveryBuiltInComponentWithItsPackagesText) {
    const QVariantList licences = shell().settings()->licences();
    QStringList names;
    for (const QVariant& entry : licences) {
        const QVariantMap licence = entry.toMap();
        names << licence[QStringLiteral("name")].toString();
        // The packages' machine-readable copyright files, whole.
        EXPECT_TRUE(licence[QStringLiteral("text")].toString().contains(QStringLiteral("License:")))
            << licence[QStringLiteral("name")].toString().toStdString();
    }
    // Stops the test here when the number differs, as the lines below index into the list. The
    // order is fixed too, so a new component means changing these positions.
    ASSERT_EQ(names.size(), 4);
    EXPECT_TRUE(names[0].startsWith(QStringLiteral("Qt Base")));
    EXPECT_TRUE(names[1].startsWith(QStringLiteral("Qt Declarative")));
    EXPECT_EQ(names[2], QStringLiteral("QCoro"));
    EXPECT_TRUE(names[3].contains(QStringLiteral("nlohmann-json")));
    EXPECT_TRUE(licences[2].toMap()[QStringLiteral("text")].toString().contains(
        QStringLiteral("License: MIT")));
}

} // namespace
} // namespace travaline
