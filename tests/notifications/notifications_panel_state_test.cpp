/*
 * Drives the notifications panel's view model without any QML. A simulated agent answers the
 * requests, the real client state and shell sit on top of it, and a handler on the update channel
 * records what would reach the runner. A test first calls openPanel with a JSON scenario, since
 * that signs in, selects the section and uses up the first two inbox requests. It then presses
 * rows or runs a whole flow, and checks list roles, request counts and the shell's message. The
 * consent question is answered from the fixture's `consent` field, so that must be set before a
 * flow starts.
 */
#include "notifications/notifications_panel_state.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "copy/copy.h"
#include "fake_platform.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QSignalSpy>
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

// Looks up the expected wording by key and language, so the tests compare against the copy table
// and not against literal sentences.
QString text(const char* key, const char* language) {
    return copy::trText(std::string_view(key), std::string_view(language));
}

// The panel's view model on a real shell and client state, with the simulated agent behind
// them and a recording runner at the other end of the update channel. The test plays the
// consent dialog.
class NotificationsPanelTest : public ::testing::Test {
protected:
    // Both handlers read fixture fields at the time they are called, so a test can change
    // `runnerReply` or `consent` after SetUp and still affect the next call.
    void SetUp() override {
        channel.setRunnerHandler([this](const QString& method, const QVariant& argument) {
            runnerCalls.append({method, argument});
            return runnerReply;
        });
        QObject::connect(&panel, &NotificationsPanelState::consentRequested, &panel, [this] {
            ++consentRequests;
            // An empty `consent` leaves the question unanswered, as a dialog that stays open
            // would; otherwise the answer is given from inside the signal.
            if (consent)
                panel.answerConsent(*consent);
        });
    }

    void TearDown() override {
        // The handler captures this fixture, while the channel is only held by reference, so the
        // handler must be gone before the fixture is.
        channel.setRunnerHandler(nullptr);
        // Replies of requests the shell started on its own land before the state goes.
        static_cast<void>(QTest::qWaitFor([&] { return !state.busy(); }, 3000));
        QTest::qWait(200);
    }

    // Starts the agent with this scenario, signs in and opens the notifications section. The
    // sign-in and the section each load the inbox, so a scenario's own inbox rules start at
    // the third request.
    void openPanel(const std::string& scenario, const std::string& commands = "{}") {
        // The per-command replies are kept apart from the state, so tests can share one state such
        // as kWithUpdate and vary only how the agent answers.
        Json full = Json::parse(scenario);
        full["commands"] = Json::parse(commands);
        sim.useScenario(full);
        run(state.refresh());
        ASSERT_TRUE(state.signedIn());
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.inboxScope().has_value(); }, 3000));
        shell.select(2);
        // Exactly two requests must have gone out before a test goes on: reply lists such as
        // [null,null,{...}] count on the third being the test's own.
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") == 2; }, 3000));
        // The count shows that the second request was made; this pause gives its reply time to
        // reach the list.
        QTest::qWait(100);
    }

    // Needs a panel opened with kWithUpdate, because it looks for the Persian message and for the
    // id built from build 12, and `consent` left at true.
    void expectFailedHandOver();

    QVariant role(int row, NotificationList::Role role) {
        NotificationList& list = *panel.messages();
        return list.data(list.index(row), role);
    }

    // Declaration order matters here: members are built from top to bottom and several take
    // references to earlier ones, as `state` does to `agent` and `panel` to `shell`. Destruction
    // runs in reverse, so the users go before what they use.
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, kPace};
    FakePlatform platform;
    AppFrame frame{state, platform, 0ms};
    MethodChannel& channel = MethodChannel::named(QString::fromLatin1(kUpdateChannelName));
    DesktopShellState shell{state, frame, platform, channel, ShellOptions::product()};
    NotificationsPanelState panel{shell, channel};
    // What the runner answers to a hand-over; the default is success, and a refusal is set by the
    // test that needs one.
    MethodChannel::Reply runnerReply{true, {}, {}};
    QList<std::pair<QString, QVariant>> runnerCalls;
    // True presses Update, false presses Cancel, and no value leaves the dialog open until the
    // test calls answerConsent itself.
    std::optional<bool> consent = true;
    int consentRequests = 0;
};

// Gives five rows: the release becomes row 0, ahead of the four messages. Row 1 is already in
// `seen`, row 2 is unread, row 3 has a numeric id and title and a null body, and row 4 is an
// update entry sent as an ordinary message.
constexpr const char* kWithUpdate = R"({"state":{"signed_in":true,"language":"fa",
    "session_revision":7,
    "inbox":{"release":{"version":"0.1.9","build":12},"seen":["m-read"],
             "messages":[{"id":"m-read","kind":"news","title":"Read","body":"Old news"},
                         {"id":"m-new","kind":"news","title":"New","body":"Fresh news"},
                         {"id":42,"kind":"news","title":7,"body":null},
                         {"id":"m-kind","kind":"update","title":"Listed update","body":"x"}]}}})";

TEST_F(NotificationsPanelTest, RowsShowTheInboxWithTheOfferFirst) {
    openPanel(kWithUpdate);
    NotificationList& list = *panel.messages();
    ASSERT_EQ(list.rowCount(), 5);

    struct Row {
        const char* id;
        QString title;
        QString secondary;
        bool unread;
        bool isUpdate;
    };
    const QString available = text("update_available", "fa");
    // Row 3 shows how odd JSON is taken: the number 42 becomes the id "42", the title 7 becomes
    // "7" and the null body an empty text. Row 4 shows the update wording in place of its own body
    // "x", and neither update row counts as unread.
    const std::vector<Row> expected{
        {"windows-update:12", QStringLiteral("Travaline 0.1.9"), available, false, true},
        {"m-read", QStringLiteral("Read"), QStringLiteral("Old news"), false, false},
        {"m-new", QStringLiteral("New"), QStringLiteral("Fresh news"), true, false},
        {"42", QStringLiteral("7"), QString(), true, false},
        {"m-kind", QStringLiteral("Listed update"), available, false, true},
    };
    for (int row = 0; row < 5; ++row) {
        const Row& want = expected[static_cast<std::size_t>(row)];
        EXPECT_EQ(role(row, NotificationList::IdRole).toString(), QString::fromLatin1(want.id));
        EXPECT_EQ(role(row, NotificationList::TitleRole).toString(), want.title) << row;
        EXPECT_EQ(role(row, NotificationList::SecondaryRole).toString(), want.secondary) << row;
        EXPECT_EQ(role(row, NotificationList::UnreadRole).toBool(), want.unread) << row;
        EXPECT_EQ(role(row, NotificationList::IsUpdateRole).toBool(), want.isUpdate) << row;
        EXPECT_TRUE(role(row, NotificationList::AvailableRole).toBool()) << row;
    }
    EXPECT_FALSE(panel.showEmpty());
    EXPECT_FALSE(panel.showCheckForUpdates());

    // While an update is in progress only the update entries are off, and the rows change in
    // place: a poll or a flag keeps the list's scroll position.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    // Both spies start before the flag is set, so the counts below cover the flag and the refresh
    // together.
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);
    shell.setUpdateInProgress(true);
    EXPECT_FALSE(role(0, NotificationList::AvailableRole).toBool());
    EXPECT_TRUE(role(1, NotificationList::AvailableRole).toBool());
    EXPECT_FALSE(role(4, NotificationList::AvailableRole).toBool());
    run(state.refresh());
    EXPECT_EQ(resets.count(), 0);
    // The flag accounts for one change signal; a refresh that brings the same rows must add none.
    EXPECT_EQ(changes.count(), 1);
    // Cleared only after the counts are checked, since this changes the update rows again.
    shell.setUpdateInProgress(false);
}

TEST_F(NotificationsPanelTest, EmptyInboxShowsTheEmptyTextAndTheUpdateCheck) {
    openPanel(R"({"state":{"signed_in":true,"inbox":{"messages":[]}}})");
    EXPECT_EQ(panel.messages()->rowCount(), 0);
    EXPECT_TRUE(panel.showEmpty());
    EXPECT_EQ(panel.emptyText(), text("empty", "en"));
    EXPECT_TRUE(panel.showCheckForUpdates());
}

TEST_F(NotificationsPanelTest, ClickingAMessageMarksItReadEvenWhenAlreadyRead) {
    openPanel(kWithUpdate);
    // Row 2 last: its dot goes with the last reply, so no mark is on its way as the test ends.
    for (int row : {1, 1, 3, 2}) {
        // The count is taken anew for each click, so the second click on row 1 must send its own
        // request although that row was read from the start.
        const long before = sim.count("mark_read");
        panel.activate(row);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.count("mark_read") == before + 1; }, 3000));
        const Json data = sim.lastRequest("mark_read")["data"];
        // The id goes out as the list holds it, so row 3 sends the string "42" and not the number
        // from the scenario.
        EXPECT_EQ(data["ids"],
                  Json::array({role(row, NotificationList::IdRole).toString().toStdString()}));
        EXPECT_EQ(data["scope"], Json(*state.inboxScope()));
    }
    // The dot goes only with the agent's reply.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !role(2, NotificationList::UnreadRole).toBool(); }, 3000));
    EXPECT_EQ(consentRequests, 0);
}

TEST_F(NotificationsPanelTest, CancelSendsNothing) {
    openPanel(kWithUpdate);
    consent = false;
    // The "no" is given while the signal is being handled, so the flow can run to its end here
    // without the test stepping in.
    run(panel.runInstallUpdate());
    EXPECT_EQ(consentRequests, 1);
    EXPECT_EQ(sim.count("update_grant"), 0);
    EXPECT_TRUE(runnerCalls.isEmpty());
    EXPECT_FALSE(shell.updateInProgress());
}

TEST_F(NotificationsPanelTest, AnUpdateRowAsksForConsentOnlyWhenTheOfferStands) {
    openPanel(kWithUpdate);
    consent.reset(); // the dialog stays open
    panel.activate(0);
    panel.activate(4); // an agent's "update" entry reaches the same flow
    panel.installUpdate();
    // One dialog at a time: the presses while it is open are noes.
    EXPECT_EQ(consentRequests, 1);
    EXPECT_TRUE(panel.askingConsent());
    panel.answerConsent(false);
    EXPECT_FALSE(panel.askingConsent());
    // Gives a grant request sent by mistake time to show up before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(sim.count("update_grant"), 0);
}

// An entry's kind alone offers nothing to install: without a release the click neither asks for
// consent nor marks the entry read.
TEST_F(NotificationsPanelTest, AnAgentsUpdateEntryWithoutAnOfferDoesNothing) {
    openPanel(R"({"state":{"signed_in":true,"inbox":{"messages":[
        {"id":"m-kind","kind":"update","title":"Listed update","body":"x"}]}}})");
    ASSERT_FALSE(state.updateRelease());
    ASSERT_TRUE(role(0, NotificationList::IsUpdateRole).toBool());
    panel.activate(0);
    QTest::qWait(50);
    EXPECT_EQ(consentRequests, 0);
    EXPECT_EQ(sim.count("mark_read"), 0);
}

TEST_F(NotificationsPanelTest, WithoutAViewNobodyIsAskedAndNothingHappens) {
    openPanel(kWithUpdate);
    // SetUp connects only the fixture's own panel, so nothing listens to this one's question. The
    // flow must then end as a "no"; if it waited for an answer, run would have nothing to wake it.
    NotificationsPanelState unwatched{shell, channel};
    run(unwatched.runInstallUpdate());
    EXPECT_FALSE(unwatched.askingConsent());
    EXPECT_EQ(sim.count("update_grant"), 0);
    EXPECT_FALSE(shell.updateInProgress());
}

TEST_F(NotificationsPanelTest, SigningOutWhileTheDialogIsOpenMakesUpdateDoNothing) {
    openPanel(kWithUpdate);
    consent.reset();
    panel.installUpdate();
    ASSERT_TRUE(panel.askingConsent());
    run(state.action("logout"));
    ASSERT_FALSE(state.signedIn());
    // The yes comes after the session has ended, so consent given for the earlier session must not
    // lead to a grant request or even a failure message.
    panel.answerConsent(true);
    QTest::qWait(100);
    EXPECT_EQ(sim.count("update_grant"), 0);
    EXPECT_FALSE(shell.updateInProgress());
    EXPECT_TRUE(shell.message().isEmpty());
}

TEST_F(NotificationsPanelTest, AHandOverSendsTheUiLanguageAndWaitsForTheRunner) {
    // The grant carries "zh"; the client is in Persian.
    openPanel(kWithUpdate, R"({"update_grant":{"data":
        {"ticket":"abcdefghijklmnopqrstuvwxyz0123456789","language":"zh",
         "release":{"version":"0.1.9","build":12,"bytes":1000,"sha256":"ab"}}}})");
    run(panel.runInstallUpdate());

    ASSERT_EQ(runnerCalls.size(), 1);
    EXPECT_EQ(runnerCalls[0].first, QStringLiteral("installUpdate"));
    const QVariantMap grant = runnerCalls[0].second.toMap();
    EXPECT_EQ(grant[QStringLiteral("language")].toString(), QStringLiteral("fa"));
    EXPECT_EQ(grant[QStringLiteral("ticket")].toString(),
              QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789"));
    EXPECT_EQ(grant[QStringLiteral("release")].toMap()[QStringLiteral("build")].toInt(), 12);
    // "update_grant" went straight to the agent, not as an action.
    EXPECT_EQ(sim.lastRequest("update_grant")["data"], Json::object());
    EXPECT_FALSE(state.busy());
    // A successful hand-over also marks the offer read, under the id made from its build number,
    // 12.
    EXPECT_EQ(sim.lastRequest("mark_read")["data"]["ids"], Json::array({"windows-update:12"}));
    EXPECT_TRUE(state.seenIds().contains("windows-update:12"));

    // Handed over: the runner decides. A failure report keeps the entry off until it closes.
    EXPECT_TRUE(shell.updateInProgress());
    EXPECT_FALSE(role(0, NotificationList::AvailableRole).toBool());
    // The test now plays the runner, sending its reports back to the UI over the same channel.
    // They may take effect later, hence the waits.
    channel.notifyUi(QStringLiteral("updateFailed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.message().isEmpty(); }, 2000));
    EXPECT_EQ(shell.message(), text("update_failed", "fa"));
    // The failure message alone does not bring the entry back; that takes "updateClosed", which
    // clears the flag.
    EXPECT_FALSE(role(0, NotificationList::AvailableRole).toBool());
    channel.notifyUi(QStringLiteral("updateClosed"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.updateInProgress(); }, 2000));
    EXPECT_TRUE(role(0, NotificationList::AvailableRole).toBool());
}

// Every failure after consent ends alike: the message, the flag cleared, the entry unread.
void NotificationsPanelTest::expectFailedHandOver() {
    run(panel.runInstallUpdate());
    EXPECT_EQ(shell.message(), text("update_failed", "fa"));
    EXPECT_FALSE(shell.updateInProgress());
    EXPECT_TRUE(role(0, NotificationList::AvailableRole).toBool());
    EXPECT_FALSE(state.seenIds().contains("windows-update:12"));
}

TEST_F(NotificationsPanelTest, AGrantErrorGivesTheMessageAndTheButtonBack) {
    openPanel(kWithUpdate, R"({"update_grant":{"error":"service_unavailable"}})");
    expectFailedHandOver();
    // The grant failed first, so the runner must not have been called at all.
    EXPECT_TRUE(runnerCalls.isEmpty());
}

TEST_F(NotificationsPanelTest, ARunnerRefusalGivesTheMessageAndTheButtonBack) {
    openPanel(kWithUpdate);
    runnerReply = {false, {}, QString::fromLatin1(kUpdateUnavailable)};
    expectFailedHandOver();
    // Here the grant succeeds and the runner is called once; its refusal must still undo the flag
    // and leave the offer out of the seen ids.
    EXPECT_EQ(runnerCalls.size(), 1);
}

// One outcome of a manual check: the agent's state, its scripted replies, and the copy key of the
// message expected at the end.
struct CheckCase {
    const char* name;
    const char* scenario;
    const char* commands;
    const char* message; // nullptr: none
};

class CheckForUpdatesTest : public NotificationsPanelTest,
                            public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckForUpdatesTest, EndsInItsMessage) {
    const CheckCase& c = GetParam();
    openPanel(c.scenario, c.commands);
    EXPECT_TRUE(panel.showCheckForUpdates());
    run(panel.runUpdateCheck());
    // The scenarios set no language, so the message is expected in English; a null key means that
    // the shell must stay silent.
    EXPECT_EQ(shell.message(), c.message ? text(c.message, "en") : QString());
}

constexpr const char* kNoOffer = R"({"state":{"signed_in":true,"inbox":{"release":null}}})";

// The two nulls in a reply list stand for the requests openPanel makes, which get the usual
// answer; the third entry is for the check. OfferAppears expects no message, since the release it
// brings is the answer.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CheckForUpdatesTest,
    ::testing::Values(
        CheckCase{"UpToDate", kNoOffer, "{}", "up_to_date"},
        CheckCase{"ChannelNotReady",
                  R"({"state":{"signed_in":true,"inbox":{"release":null,"channel_ready":false}}})",
                  "{}", "update_check_failed"},
        CheckCase{"AgentError", kNoOffer,
                  R"({"inbox":[null,null,{"error":"service_unavailable"}]})",
                  "update_check_failed"},
        CheckCase{"OfferAppears", kNoOffer,
                  R"({"inbox":[null,null,{"data":{"messages":[],"scope":"s","channel_ready":true,
                      "release":{"version":"0.2.0","build":20}}}]})",
                  nullptr}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return info.param.name; });

TEST_F(NotificationsPanelTest, AnOfferHidesCheckForUpdates) {
    openPanel(kWithUpdate);
    EXPECT_FALSE(panel.showCheckForUpdates());
}

TEST_F(NotificationsPanelTest, CheckForUpdatesWhileAnotherInboxRequestRunsFails) {
    // The third request, sent by the test below, is held for 400 ms so that it is still running
    // when the check starts.
    openPanel(kNoOffer, R"({"inbox":[null,null,{"delay_ms":400}]})");
    state.inbox(); // as the 180-second timer would, without waiting
    run(panel.runUpdateCheck());
    EXPECT_EQ(shell.message(), text("update_check_failed", "en"));
    // Outlasts the 400 ms delay, so the held reply has landed before the requests are counted: two
    // from openPanel and one from the test.
    QTest::qWait(500);
    EXPECT_EQ(sim.count("inbox"), 3); // the check itself sent nothing
}

TEST_F(NotificationsPanelTest, CheckForUpdatesShowsNothingOnceThePanelIsLeft) {
    // With the channel not ready, this check would end in "update_check_failed" if the panel
    // stayed open, so an empty message shows that leaving it made the difference.
    openPanel(R"({"state":{"signed_in":true,"inbox":{"release":null,"channel_ready":false}}})",
              R"({"inbox":[null,null,{"delay_ms":200}]})");
    auto check = panel.runUpdateCheck();
    // Leaves the section while the 200 ms reply is still outstanding; the check is then run to its
    // end.
    shell.select(3);
    run(std::move(check));
    EXPECT_TRUE(shell.message().isEmpty());
}

// Uses the same agent error as the AgentError case above, but a plain refresh keeps the rows it
// had and reports nothing.
TEST_F(NotificationsPanelTest, RefreshReloadsTheInboxAndSaysNothing) {
    openPanel(R"({"state":{"signed_in":true}})",
              R"({"inbox":[null,null,{"error":"service_unavailable"}]})");
    const long before = sim.count("inbox");
    const int rows = panel.messages()->rowCount();
    panel.refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") == before + 1; }, 3000));
    // Lets the error reply arrive, so that the rows and the message are checked after it and not
    // before.
    QTest::qWait(100);
    EXPECT_EQ(panel.messages()->rowCount(), rows);
    EXPECT_TRUE(shell.message().isEmpty());
}

} // namespace
} // namespace travaline
