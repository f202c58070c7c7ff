#pragma once

class QWindow;

namespace travaline {

// Keeps the window's title bar in the system's light or dark app theme, now and whenever the
// system's theme changes. Nothing to do where the window manager draws its own title bar.
void followSystemTitleBarTheme(QWindow& window);

} // namespace travaline
