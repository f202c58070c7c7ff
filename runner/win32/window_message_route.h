#pragma once

#include <windows.h>

#include <functional>

namespace travaline {

// The order in which the program's top-level window offers a message, put in front of the
// window's own procedure:
//   1. the update installer, which takes its own private messages (answered 0) and no other;
//   2. the system-theme watch, which re-applies the title bar when the user's theme changes
//      and lets the message go on;
//   3. the window's own procedure: the view, which hands what it does not handle to the
//      window's default handling.
// One route per window, made on first use and released when the window is destroyed.
// Everything runs on the thread that owns the window.
class WindowMessageRoute {
public:
    // True when the installer took the message.
    using InstallerStage = std::function<bool(UINT message, WPARAM wParam)>;
    using ThemeStage = std::function<void(HWND window)>;

    // The window's route, put in front of its procedure on the first call. Null when the window
    // is not one of this thread's.
    static WindowMessageRoute* For(HWND window);
    // The window's route if it has one.
    static WindowMessageRoute* Find(HWND window);

    WindowMessageRoute(const WindowMessageRoute&) = delete;
    WindowMessageRoute& operator=(const WindowMessageRoute&) = delete;

    // An empty stage removes the one set before.
    void SetInstaller(InstallerStage stage);
    // Applies the theme now and again on every system theme change.
    void FollowSystemTheme(ThemeStage stage);

private:
    WindowMessageRoute(HWND window, WNDPROC ownProcedure);

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Offer(HWND target, UINT message, WPARAM wParam, LPARAM lParam) const;

    HWND window;
    WNDPROC ownProcedure;
    InstallerStage installer;
    ThemeStage applyTheme;
};

} // namespace travaline
