#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "fake_platform.h"
#include "main/view_toolkit.h"
#include "notifications/notifications_panel_state.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/shell_types.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::FakePlatform;
using testing::run;
using testing::SimulatedAgent;

// How long a reply, a list or a dialog may take on a loaded two-core machine; every wait ends as
// soon as what it waits for has happened.
constexpr int kSettleMs = 20000;

// The frame behind the views' singletons is handed to them once per process, so it lives as
// long as the test program, on a state that never loads: the views draw in the light theme,
// left to right. Each test brings its own agent, state and shell.
struct Frame {
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, PollPace{10s, 20s}};
    FakePlatform platform;
    AppFrame frame{state, platform, 0ms};

    static inline Frame* current = nullptr;
};

// Googletest runs SetUp before the first test and TearDown after the last, both inside
// RUN_ALL_TESTS. The frame therefore exists before a fixture's shell member binds to it, and is
// deleted while main's QApplication is still alive.
class ViewsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Frame::current = new Frame;
        useViewToolkit();
        setViewFrame(Frame::current->frame);
    }
    void TearDown() override {
        delete Frame::current;
        Frame::current = nullptr;
    }
};

// One panel view on a shell of its own, over an agent started with the test's scenario.
class NotificationsViewTest : public ::testing::Test {
protected:
    void show(const std::string& scenario) {
        sim.useScenario(Json::parse(scenario));
        channel.setRunnerHandler([this](const QString& method, const QVariant&) {
            runnerCalls.append(method);
            return MethodChannel::Reply{false, {}, QString::fromLatin1(kUpdateUnavailable)};
        });
        run(state.refresh());
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.inboxScope().has_value(); }, kSettleMs));
        shell.select(2);
        ASSERT_TRUE(QTest::qWaitFor([&] { return sim.count("inbox") == 2; }, kSettleMs));
        QTest::qWait(100);

        view.setResizeMode(QQuickView::SizeRootObjectToView);
        view.resize(680, 560);
        view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)},
                                   {QStringLiteral("availableHeight"), 560}});
        view.setSource(viewUrl(QStringLiteral("notifications/NotificationsPanel.qml")));
        ASSERT_EQ(view.status(), QQuickView::Ready) << errors().toStdString();
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        list = item("notifications-list");
        ASSERT_TRUE(list);
        panel = shell.findChild<NotificationsPanelState*>();
        ASSERT_TRUE(panel);
    }

    void TearDown() override {
        channel.setRunnerHandler(nullptr);
        static_cast<void>(QTest::qWaitFor([&] { return !state.busy(); }, kSettleMs));
        QTest::qWait(100);
    }

    QString errors() const {
        QString text;
        for (const QQmlError& error : view.errors())
            text += error.toString() + u'\n';
        return text;
    }

    // Searches by objectName below the root and gives null when nothing matches; a source must be
    // loaded.
    QQuickItem* item(const char* name) const {
        return view.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    // The delegates the list has made, which the virtualised list keeps to what shows.
    std::vector<QQuickItem*> rows() const {
        std::vector<QQuickItem*> made;
        auto* content = list->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* child : content->childItems()) {
            // Children without a messageId property are not message rows. childItems() does not
            // promise order by position, hence the sort by y.
            if (child->property("messageId").isValid() && child->isVisible())
                made.push_back(child);
        }
        std::sort(made.begin(), made.end(),
                  [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return made;
    }

    static QQuickItem* childNamed(QQuickItem* parent, const char* name) {
        return parent->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    // Clicks the item's centre in scene coordinates, which are also the window's: a 40 by 20 item
    // at (100, 50) is clicked at (120, 60).
    void click(QQuickItem* target) {
        const QPointF centre =
            target->mapToScene(QPointF(target->width() / 2, target->height() / 2));
        QTest::mouseClick(&view, Qt::LeftButton, {}, centre.toPoint());
    }

    // Looked up as a plain QObject because a Qt Quick popup is not a QQuickItem, so item() would
    // miss it.
    QObject* consentDialog() const {
        return view.rootObject()->findChild<QObject*>(QStringLiteral("update-consent"));
    }

    // Members are destroyed in reverse order, so the view goes before the shell it points to, and
    // the shell before its state and agent.
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, PollPace{10s, 20s}};
    FakePlatform platform;
    MethodChannel& channel = MethodChannel::named(QString::fromLatin1(kUpdateChannelName));
    DesktopShellState shell{state, Frame::current->frame, platform, channel,
                            ShellOptions::product()};
    QQuickView view;
    QQuickItem* list = nullptr;
    NotificationsPanelState* panel = nullptr;
    QStringList runnerCalls;
};

TEST_F(NotificationsViewTest, AnEmptyInboxShowsItsTextAndTheUpdateCheck) {
    ASSERT_NO_FATAL_FAILURE(show(R"({"state":{"signed_in":true,"inbox":{"messages":[]}}})"));
    EXPECT_EQ(list->property("count").toInt(), 0);
    EXPECT_TRUE(rows().empty());
    ASSERT_TRUE(item("notifications-empty"));
    EXPECT_TRUE(item("notifications-empty")->isVisible());
    EXPECT_EQ(item("notifications-empty")->property("text").toString(), panel->emptyText());
    ASSERT_TRUE(item("check-for-updates"));
    EXPECT_TRUE(item("check-for-updates")->isVisible());
    ASSERT_TRUE(item("notifications-refresh"));
    EXPECT_TRUE(item("notifications-refresh")->isEnabled());
}

// A reply line holds at most 65,536 UTF-16 units, so a thousand short messages is about the
// most one inbox reply can carry.
TEST_F(NotificationsViewTest, AThousandMessagesMakeOnlyTheRowsOnScreen) {
    Json messages = Json::array();
    for (int n = 0; n < 1000; ++n) {
        const std::string number = std::to_string(n);
        messages.push_back(
            {{"id", "m" + number}, {"kind", "n"}, {"title", "M" + number}, {"body", "b"}});
    }
    Json scenario = Json::parse(R"({"state":{"signed_in":true,"inbox":{"seen":["m1"]}}})");
    scenario["state"]["inbox"]["messages"] = messages;
    ASSERT_NO_FATAL_FAILURE(show(scenario.dump()));
    EXPECT_EQ(list->property("count").toInt(), 1000);
    const auto made = rows();
    ASSERT_FALSE(made.empty());
    EXPECT_LT(made.size(), 40u);
    EXPECT_FALSE(item("notifications-empty")->isVisible());
    // The dot shows for unread rows only.
    EXPECT_TRUE(childNamed(made[0], "unread-dot")->isVisible());
    EXPECT_FALSE(childNamed(made[1], "unread-dot")->isVisible());

    // Scrolling to the end makes the last rows, not all between.
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !rows().empty() && rows().back()->property("messageId").toString() == u"m999";
        },
        kSettleMs));
    EXPECT_LT(rows().size(), 40u);

    // A click marks its row read.
    click(rows().back());
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.seenIds().contains("m999"); }, kSettleMs));
}

TEST_F(NotificationsViewTest, TheUpdateRowOpensTheConsentDialogAndCancelSendsNothing) {
    ASSERT_NO_FATAL_FAILURE(show(R"({"state":{"signed_in":true,"language":"fa",
        "inbox":{"release":{"version":"0.1.9","build":12}}}})"));
    const auto made = rows();
    ASSERT_FALSE(made.empty());
    QQuickItem* update = made[0];
    EXPECT_EQ(update->property("messageId").toString(), QStringLiteral("windows-update:12"));
    EXPECT_FALSE(childNamed(update, "unread-dot")->isVisible());
    QQuickItem* button = childNamed(update, "update-button");
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisible());
    EXPECT_FALSE(item("check-for-updates")->isVisible());

    click(button);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return consentDialog()->property("opened").toBool(); }, kSettleMs));
    EXPECT_EQ(consentDialog()->property("title").toString(), panel->consentTitle());
    QMetaObject::invokeMethod(consentDialog(), "close"); // Cancel, Escape and a click outside
    ASSERT_TRUE(QTest::qWaitFor([&] { return !panel->askingConsent(); }, kSettleMs));
    QTest::qWait(100);
    EXPECT_EQ(sim.count("update_grant"), 0);
    EXPECT_FALSE(shell.updateInProgress());

    // While an update is in progress the row and its button are off.
    shell.setUpdateInProgress(true);
    EXPECT_FALSE(update->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    click(update);
    QTest::qWait(100);
    EXPECT_FALSE(consentDialog()->property("visible").toBool());
    shell.setUpdateInProgress(false);
}

TEST_F(NotificationsViewTest, ConsentingHandsOverAndARefusalShowsTheMessage) {
    ASSERT_NO_FATAL_FAILURE(
        show(R"({"state":{"signed_in":true,"inbox":{"release":{"version":"0.1.9","build":12}}}})"));
    click(rows()[0]);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return consentDialog()->property("opened").toBool(); }, kSettleMs));
    consentDialog()->setProperty("answeredYes", true);
    QMetaObject::invokeMethod(consentDialog(), "close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !shell.message().isEmpty(); }, kSettleMs));
    EXPECT_EQ(sim.count("update_grant"), 1);
    EXPECT_EQ(runnerCalls, QStringList{QStringLiteral("installUpdate")});
    EXPECT_EQ(shell.message(), shell.t("update_failed"));
    EXPECT_FALSE(shell.updateInProgress());
}

TEST_F(NotificationsViewTest, APanelTakenDownWithItsDialogOpenAnswersNo) {
    ASSERT_NO_FATAL_FAILURE(
        show(R"({"state":{"signed_in":true,"inbox":{"release":{"version":"0.1.9","build":12}}}})"));
    panel->installUpdate();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return consentDialog()->property("opened").toBool(); }, kSettleMs));
    view.setSource({});
    EXPECT_FALSE(panel->askingConsent());
    QTest::qWait(100);
    EXPECT_EQ(sim.count("update_grant"), 0);
}

} // namespace
} // namespace travaline

int main(int argc, char** argv) {
    // These tests draw nothing that is looked at; the offscreen platform serves without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new travaline::ViewsEnvironment);
    return RUN_ALL_TESTS();
}
