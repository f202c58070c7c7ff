#include "channel/method_channel.h"
#include "channel_value_from_variant.h"
#include "engine_window.h"
#include "initial_placement.h"
#include "shell/qt_platform.h"
#include "simulated_agent.h"

#include <QQuickView>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace travaline {
namespace {

using testing::run;

MethodChannel& updateChannel() {
    return MethodChannel::named(QString::fromLatin1(kUpdateChannelName));
}

// Mixes integer widths on purpose: build is an int and bytes a 64-bit qlonglong, and both must
// come out through Integer(). The digest has 64 characters, the length of a SHA-256 in
// hexadecimal.
QVariantMap validRequest() {
    return {{"ticket", QString(40, QLatin1Char('a'))},
            {"language", "en"},
            {"release", QVariantMap{{"version", "0.1.9"},
                                    {"build", 12},
                                    {"bytes", qlonglong(1000)},
                                    {"sha256", QString(64, QLatin1Char('a'))}}}};
}

TEST(ChannelValueFromVariant, KeepsTheCodecKinds) {
    const ChannelValue value = channelValueFromVariant(validRequest());
    const ChannelValue* release = value.Member("release");
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->Member("build")->Integer(), 12);
    EXPECT_EQ(release->Member("bytes")->Integer(), 1000);
    EXPECT_EQ(*value.Member("language")->Text(), "en");
    // Kinds the codec has no integer for stay out of reach of the integer checks.
    EXPECT_FALSE(channelValueFromVariant(QVariant(12.0)).Integer().has_value());
    EXPECT_FALSE(channelValueFromVariant(QVariant(QStringLiteral("12"))).Integer().has_value());
    // An unsigned int is not converted to a signed one; it becomes null.
    EXPECT_TRUE(channelValueFromVariant(QVariant(12u)).IsNull());
    // Text comes out as UTF-8: U+0641 is 11001 000001 in binary, which gives the two bytes D9 and
    // 81.
    EXPECT_EQ(*channelValueFromVariant(QVariant(QStringLiteral("\u0641"))).Text(), "\xd9\x81");
}

// The window must be made as the shell leaves it, or its first frame is drawn for nothing and
// the one users see comes a frame later. The offscreen screen (800x600) is smaller than the
// window, so the placement keeps its top left on the screen as the shell's centring does.
TEST(InitialWindowPlacement, IsTheSizeAndPlaceTheShellGivesTheWindow) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect placement = initialWindowPlacement(nullptr);
    EXPECT_EQ(placement, initialWindowPlacement(screen));
    // The shell's size, pinned in its own tests.
    EXPECT_EQ(placement.size(), QSize(1040, 720));

    QQuickWindow window;
    window.setGeometry(placement);
    QtPlatform platform(window);
    ASSERT_TRUE(platform.setWindowSize(QSize(1040, 720)) && platform.centreWindow());
    EXPECT_EQ(window.geometry(), placement);
}

TEST(EngineWindow, OpensHiddenAndRefusesUpdatesUntilAndAfterTheFirstFrame) {
    EngineWindow window(
        EngineProject::fromFolder(QStringLiteral("/opt/travaline"), QStringLiteral("data")));
    EXPECT_EQ(window.engineProject().assetFolder, QStringLiteral("/opt/travaline/data/assets"));
    ASSERT_TRUE(window.open(QStringLiteral("Travaline 0.1.8"), QPoint(10, 10), QSize(1280, 720)));
    EXPECT_FALSE(window.view().isVisible());
    EXPECT_EQ(window.view().title(), QStringLiteral("Travaline 0.1.8"));
    EXPECT_EQ(window.view().geometry(), QRect(10, 10, 1280, 720));

    // open() has left the view hidden, so no frame has been drawn when this request arrives.
    const auto refused =
        run(updateChannel().callRunner(QStringLiteral("installUpdate"), validRequest()));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.errorCode, QStringLiteral("update_unavailable"));

    window.view().setColor(Qt::white);
    window.view().show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.firstFrameShown(); }, 10000));
    // This platform has no update framework: refused all the same, with the one code.
    for (const auto& [method, argument] :
         {std::pair{QStringLiteral("installUpdate"), QVariant(validRequest())},
          std::pair{QStringLiteral("installUpdate"), QVariant(QStringLiteral("not a map"))},
          std::pair{QStringLiteral("somethingElse"), QVariant()}}) {
        const auto reply = run(updateChannel().callRunner(method, argument));
        EXPECT_FALSE(reply.ok);
        EXPECT_EQ(reply.errorCode, QStringLiteral("update_unavailable"));
    }
}

// The inner block ends the window's life before the call, so the reply shows what a caller gets
// with no window behind the channel.
TEST(EngineWindow, ReleasesTheChannelWhenDestroyed) {
    {
        EngineWindow window(EngineProject::fromFolder(QStringLiteral("."), QStringLiteral("data")));
        ASSERT_TRUE(window.open(QStringLiteral("t"), QPoint(0, 0), QSize(100, 100)));
    }
    const auto reply =
        run(updateChannel().callRunner(QStringLiteral("installUpdate"), validRequest()));
    EXPECT_EQ(reply.errorCode, QStringLiteral("update_unavailable"));
}

} // namespace
} // namespace travaline
