#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "fake_platform.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/shell_types.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::FakePlatform;
using testing::run;
using testing::SimulatedAgent;

// The QML types and singletons are registered once per process, so the objects behind them
// live as long as the test program.
struct Views {
    SimulatedAgent sim;
    WindowsAgent agent{SimulatedAgent::program(), 30s};
    AppState state{agent, PollPace{10s, 20s}};
    FakePlatform platform;
    AppFrame frame{state, platform, 0ms};
    DesktopShellState shell{state, frame, platform,
                            MethodChannel::named(QStringLiteral("qml-views-test")),
                            ShellOptions::product()};

    static Views& instance() { return *current; }
    static inline Views* current = nullptr;
};

// Made before the first test and gone after the last, when no view uses them any more.
class ViewsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        Views::current = new Views;
        QQuickStyle::setStyle(QStringLiteral("Material"));
        registerShellTypes(Views::current->frame);
    }
    void TearDown() override {
        delete Views::current;
        Views::current = nullptr;
    }
};

QString errorsOf(const QQmlComponent& component) {
    QString text;
    for (const QQmlError& error : component.errors())
        text += error.toString() + u'\n';
    return text;
}

TEST(QmlViews, EveryComponentLoads) {
    Views::instance();
    QQmlEngine engine;
    for (const char* file : {"AppDialog", "Badge", "ErrorBanner", "FilledButton", "Glyph",
                             "GlyphButton", "OutlinedButton", "SegmentedButton", "Snackbar"}) {
        QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/travaline/qml/components/%1.qml")
                                                  .arg(QString::fromLatin1(file))));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << file << ": " << errorsOf(component).toStdString();
    }
}

TEST(QmlViews, TheRootViewBindsToTheShell) {
    Views& views = Views::instance();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1040, 720);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&views.shell)}});
    view.setSource(QUrl(QStringLiteral("qrc:/travaline/qml/TravalineApp.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    ASSERT_TRUE(view.rootObject());

    auto* bell = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("notification-bell"));
    auto* content = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("section-content"));
    auto* sidebar = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("sidebar"));
    ASSERT_TRUE(bell);
    ASSERT_TRUE(content);
    ASSERT_TRUE(sidebar);
    view.show();
    auto sidebarLeft = [&] { return sidebar->mapToScene(QPointF(0, 0)).x(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebarLeft() == 0; }, 2000));
    // Before the first snapshot: the bell is off and the content is the spinner.
    EXPECT_FALSE(bell->isEnabled());
    EXPECT_TRUE(content->property("item").value<QObject*>());

    views.sim.useScenario(Json::parse(R"({"state":{"signed_in":true,"language":"fa"}})"));
    run(views.state.refresh());
    EXPECT_TRUE(bell->isEnabled());
    // No panel is built for the connection section yet: its area stays empty.
    EXPECT_FALSE(content->property("item").value<QObject*>());
    // Persian: the row is mirrored and the sidebar stands on the right.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebarLeft() == 1040 - 210; }, 2000))
        << sidebarLeft();
    EXPECT_TRUE(QTest::qWaitFor([&] { return views.state.inboxScope().has_value(); }, 2000));
}

} // namespace
} // namespace travaline

int main(int argc, char** argv) {
    // These tests draw nothing; the offscreen platform serves without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new travaline::ViewsEnvironment);
    return RUN_ALL_TESTS();
}
