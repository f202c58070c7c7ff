// What a screen reader on Windows is told as the connection changes: the real views over the
// client state and the Windows build of the simulated agent, with the accessibility events
// that reach Qt's bridge to UI Automation recorded in its place. Each status shown is
// announced once, with its words, politely: Qt's bridge makes a UI Automation notification of
// it, which Narrator and NVDA speak. wine has no reader to speak it, so this stops at Qt.

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "copy/copy.h"
#include "fake_platform.h"
#include "main/view_toolkit.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/panels/connection_panel.h"
#include "shell/shell_types.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QQuickView>
#include <QQuickWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::run;

struct Heard {
    QString announcer; // the object name of the item that announced
    QString words;
    QAccessible::AnnouncementPoliteness politeness = QAccessible::AnnouncementPoliteness::Polite;

    bool operator==(const Heard&) const = default;
};

void PrintTo(const Heard& heard, std::ostream* out) {
    *out << heard.announcer.toStdString() << ": \"" << heard.words.toStdString() << "\" ("
         << (heard.politeness == QAccessible::AnnouncementPoliteness::Polite ? "polite"
                                                                             : "assertive")
         << ")";
}

// What the platform's bridge would have received, in place of the bridge.
std::vector<Heard> announcements;
std::vector<QString> otherSpeechOfAnnouncers;

void recordForTheBridge(QAccessibleEvent* event) {
    const QObject* object = event->object();
    const QString name = object ? object->objectName() : QString();
    if (event->type() == QAccessible::Announcement) {
        const auto* announcement = static_cast<QAccessibleAnnouncementEvent*>(event);
        announcements.push_back({name, announcement->message(), announcement->politeness()});
        return;
    }
    // The other way an announcer could make a reader speak; with the announcement as well, a
    // change would be heard twice.
    const bool speaks = event->type() == QAccessible::NameChanged ||
                        event->type() == QAccessible::ObjectShow ||
                        event->type() == QAccessible::Alert;
    if (speaks && name.endsWith(u"-announcement"))
        otherSpeechOfAnnouncers.push_back(name);
}

std::vector<Heard> heardFrom(const QString& announcer) {
    std::vector<Heard> heard;
    for (const Heard& one : announcements) {
        if (one.announcer == announcer)
            heard.push_back(one);
    }
    return heard;
}

Heard polite(const char* announcer, QString words) {
    return {QString::fromLatin1(announcer), std::move(words),
            QAccessible::AnnouncementPoliteness::Polite};
}

QString t(const char* key) {
    return copy::trText(std::string_view(key), "en");
}

TEST(Announcements, EachConnectionStatusIsAnnouncedOnceWithItsWordsPolitely) {
    testing::SimulatedAgent sim;
    sim.useScenario(Json::parse(R"({
        "state": {"signed_in": true, "login_state": "complete", "language": "en",
                  "theme": "light", "connection": {"state": "disconnected", "mode": "tunnel"}},
        "timing": {"connect_ms": 1500, "reconnect_ms": 900}})"));
    WindowsAgent agent{testing::SimulatedAgent::program(), 30s};
    AppState state{agent};
    testing::FakePlatform platform;
    AppFrame frame{state, platform, 0ms};
    DesktopShellState shell{state, frame, platform,
                            MethodChannel::named(QStringLiteral("announcements-test")),
                            ShellOptions::product()};

    // The recorder goes in first, so that it stands where the bridge is, after the client's
    // own handler, which the views' registration puts in front of it.
    QAccessible::installUpdateHandler(recordForTheBridge);
    QAccessible::setActive(true);
    useViewToolkit();
    setViewFrame(frame);

    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1040, 720);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    view.setSource(viewUrl(QStringLiteral("TravalineApp.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    run(state.start());

    // Every status the panel shows, in order, as a reader should hear them.
    ConnectionPanel* connection = shell.connection();
    std::vector<QString> shown{connection->status()};
    QObject::connect(connection, &ConnectionPanel::changed, connection, [&] {
        if (connection->status() != shown.back())
            shown.push_back(connection->status());
    });
    const auto statusIs = [&](const char* key) {
        return QTest::qWaitFor([&] { return connection->status() == t(key) && !state.busy(); },
                               10'000);
    };
    ASSERT_TRUE(statusIs("disconnected"));
    // The first state is shown, not announced.
    QTest::qWait(100);
    EXPECT_TRUE(heardFrom(QStringLiteral("connection-status-announcement")).empty());

    connection->pressButton();
    ASSERT_TRUE(statusIs("connected"));
    // A new mode for a live connection reconnects it.
    connection->chooseMode(QStringLiteral("proxy"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection->status() == t("reconnecting"); }, 5000));
    ASSERT_TRUE(statusIs("connected"));
    connection->pressButton();
    ASSERT_TRUE(statusIs("disconnected"));
    QTest::qWait(100); // the announcement follows the change within the turn after it

    std::vector<Heard> expected;
    for (auto status = std::next(shown.begin()); status != shown.end(); ++status)
        expected.push_back(polite("connection-status-announcement", *status));
    EXPECT_EQ(heardFrom(QStringLiteral("connection-status-announcement")), expected);
    // The statuses a reader must hear, whatever the polls caught in between.
    for (const char* key : {"connecting", "connected", "reconnecting", "disconnected"}) {
        EXPECT_NE(std::ranges::find(expected, polite("connection-status-announcement", t(key))),
                  expected.end())
            << t(key).toStdString() << " was never announced";
    }
    // The connect's steps are announced too, each once, politely.
    const std::vector<Heard> phases = heardFrom(QStringLiteral("connection-phase-announcement"));
    EXPECT_FALSE(phases.empty());
    EXPECT_EQ(std::ranges::adjacent_find(phases), phases.end()) << "a step was announced twice";
    for (const Heard& phase : phases) {
        EXPECT_EQ(phase, polite("connection-phase-announcement", phase.words));
        EXPECT_FALSE(phase.words.isEmpty());
    }
    EXPECT_TRUE(otherSpeechOfAnnouncers.empty()) << "announcers also spoke through another event: "
                                                 << otherSpeechOfAnnouncers.front().toStdString();

    view.close();
    QAccessible::setActive(false);
}

} // namespace
} // namespace travaline

int main(int argc, char** argv) {
    // Nothing needs drawing, and wine's Direct3D cannot draw Qt Quick's shaders: the views
    // render in software on the offscreen platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    // The client's own application on Windows: its tray needs no Qt Widgets there.
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
