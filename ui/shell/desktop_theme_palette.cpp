#include "shell/qt_platform.h"

#include <QGuiApplication>
#include <QPalette>

namespace travaline {

// Desktops without a dedicated setting give applications a dark palette when they want dark.
bool desktopPrefersDark() {
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

} // namespace travaline
