#include "window_reveal.h"

#include <QGuiApplication>
#include <QWindow>

namespace travaline {

namespace {

// X11 cannot draw into a window that is not mapped, but a window at opacity 0 is mapped and
// draws while a compositing window manager shows nothing of it. Other platforms would only
// warn that they cannot set opacity.
bool opacityConceals() {
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

void concealWindow(QWindow& window) {
    if (opacityConceals())
        window.setOpacity(0.0);
}

void revealConcealedWindow(QWindow& window) {
    if (opacityConceals())
        window.setOpacity(1.0);
}

} // namespace travaline
