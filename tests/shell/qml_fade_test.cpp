#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "fake_platform.h"
#include "main/view_toolkit.h"
#include "notifications/notifications_types.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/shell_types.h"
#include "simulated_agent.h"
#include "state/app_state.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

#include <memory>

namespace travaline {
namespace {

using testing::run;

// The views with the product's theme fade. The QML singletons are registered once per process,
// so this program has a frame of its own, apart from the other view tests' instant one.
struct FadeViews {
    testing::SimulatedAgent sim;
    WindowsAgent agent{testing::SimulatedAgent::program(), std::chrono::seconds(30)};
    AppState state{agent, PollPace{std::chrono::seconds(10), std::chrono::seconds(20)}};
    testing::FakePlatform platform;
    AppFrame frame{state, platform};
    DesktopShellState shell{state, frame, platform,
                            MethodChannel::named(QStringLiteral("qml-fade-test")),
                            ShellOptions::product()};
};

FadeViews* views = nullptr;

class FadeEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        views = new FadeViews;
        useViewToolkit();
        setViewFrame(views->frame);
    }
    void TearDown() override {
        delete views;
        views = nullptr;
    }
};

QQuickItem* find(QQuickView& view, const char* name) {
    return view.rootObject()->findChild<QQuickItem*>(QString::fromLatin1(name));
}

// The whole window fades, a dialog over it included: the picture laid over the new theme is
// the window as it was drawn, and it goes once the fade is over.
TEST(ThemeCrossFade, APictureOfTheWholeOldWindowFadesOverTheNewTheme) {
    FadeViews& v = *views;
    run(v.state.refresh());
    ASSERT_FALSE(v.frame.dark());
    v.shell.select(3);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1040, 720);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&v.shell)}});
    view.setSource(viewUrl(QStringLiteral("TravalineApp.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QQuickItem* fade = find(view, "theme-cross-fade");
    ASSERT_TRUE(fade);
    EXPECT_TRUE(v.frame.theme()->fadeDrawn());

    // The licences page stands over the screen, in the toolkit's popup layer.
    QQuickItem* licencesButton = nullptr;
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return (licencesButton = find(view, "open-licences")); }, 2000));
    QMetaObject::invokeMethod(licencesButton, "clicked");
    auto* page = view.rootObject()->findChild<QObject*>(QStringLiteral("licences-page"));
    ASSERT_TRUE(page);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->property("opened").toBool(); }, 2000));
    // A corner of the page, where only its background shows (within the renderer's rounding).
    const QImage before = view.grabWindow();
    const QPoint probe(8, 712);
    const QColor lightPage = before.pixelColor(probe * before.devicePixelRatio());
    const QColor surface = appTheme(Brightness::Light).colours.surface;
    EXPECT_LE(std::abs(lightPage.red() - surface.red()) +
                  std::abs(lightPage.green() - surface.green()) +
                  std::abs(lightPage.blue() - surface.blue()),
              6)
        << lightPage.name().toStdString() << " against " << surface.name().toStdString();

    v.platform.changeSystemTheme(true);
    // The change waits for the picture, then comes in under it at once.
    EXPECT_FALSE(v.frame.dark());
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.frame.dark(); }, 400));
    EXPECT_TRUE(fade->isVisible());
    EXPECT_GT(fade->opacity(), 0.0);
    EXPECT_EQ(fade->parentItem(), page->property("parent").value<QQuickItem*>());
    // The picture is loaded and covers the whole window.
    EXPECT_EQ(fade->property("status").toInt(), 1); // Image.Ready
    EXPECT_EQ(fade->property("sourceSize").toSize(), view.size() * view.devicePixelRatio());
    EXPECT_EQ(fade->size(), QSizeF(view.size()));

    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade->isVisible(); }, 2000));
    const QImage after = view.grabWindow();
    EXPECT_NE(after.pixelColor(probe * after.devicePixelRatio()), lightPage);

    v.platform.changeSystemTheme(false);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !v.frame.dark() && !fade->isVisible(); }, 2000));
}

} // namespace
} // namespace travaline

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new travaline::FadeEnvironment);
    return RUN_ALL_TESTS();
}
