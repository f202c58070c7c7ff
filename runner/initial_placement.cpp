#include "initial_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace travaline {

namespace {

// The shell's window size (DesktopShellState), which its tests pin as this one's do.
constexpr QSize kWindowSize{1040, 720};

} // namespace

QRect initialWindowPlacement(const QScreen* screen) {
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {QPoint(10, 10), kWindowSize};
    const QRect available = screen->availableGeometry();
    QRect placement({}, kWindowSize);
    placement.moveCenter(available.center());
    // As the shell centres: never above or left of the available area, so the title bar stays
    // within reach on a screen smaller than the window.
    placement.moveTopLeft(QPoint(std::max(placement.left(), available.left()),
                                 std::max(placement.top(), available.top())));
    return placement;
}

} // namespace travaline
