/*
 * Gives the window's message route the function that applies the theme; without a route the theme
 * is applied once, here.
 */
#include "system_theme_hook.h"

#include "win32/system_theme.h"
#include "win32/window_handle.h"
#include "win32/window_message_route.h"

#include <QWindow>

namespace travaline {

void followSystemTitleBarTheme(QWindow& window) {
    // winId() creates the native window if it does not exist yet.
    const HWND handle = WindowHandle(window.winId());
    if (WindowMessageRoute* route = WindowMessageRoute::For(handle)) {
        route->FollowSystemTheme([](HWND target) { ApplySystemTheme(target); });
    } else {
        ApplySystemTheme(handle);
    }
}

} // namespace travaline
