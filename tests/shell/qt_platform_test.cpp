#include "shell/qt_platform.h"

#include <QGuiApplication>
#include <QQuickWindow>
#include <QScreen>

#include <gtest/gtest.h>

namespace travaline {
namespace {

// The window centred on the screen's available area, as far as it fits: a window larger than
// the area starts at its top left, so the title bar stays on the screen.
TEST(QtPlatformWindow, CentresTheWindowButKeepsItsTopLeftOnTheScreen) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect available = screen->availableGeometry();
    const struct {
        QSize size;
        QPoint expected;
    } cases[] = {
        {available.size() / 2,
         available.topLeft() + QPoint(available.width() / 4, available.height() / 4)},
        {available.size() + QSize(240, 120), available.topLeft()},
        {QSize(available.width() / 2, available.height() + 200),
         QPoint(available.left() + available.width() / 4, available.top())},
    };
    for (const auto& c : cases) {
        QQuickWindow window;
        window.resize(c.size);
        QtPlatform platform(window);
        ASSERT_TRUE(platform.centreWindow());
        // The offscreen platform draws no decorations, so the frame is the window itself.
        EXPECT_EQ(window.position(), c.expected) << c.size.width() << "x" << c.size.height();
    }
}

} // namespace
} // namespace travaline
