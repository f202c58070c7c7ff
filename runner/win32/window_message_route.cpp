/*
 * Subclasses a window so that the program's own stages see its messages before the window's
 * procedure does. For stores a route in a window property and installs Procedure, which looks the
 * route up for each message and passes it to Offer. The window owns the route: Procedure deletes
 * it at WM_NCDESTROY, so a pointer from For or Find must not be used after that.
 */
#include "win32/window_message_route.h"

#include "win32/system_theme.h"

#include <memory>

namespace travaline {
namespace {

// A window property rather than GWLP_USERDATA, which belongs to whoever made the window.
constexpr wchar_t kRouteProperty[] = L"TravalineWindowMessageRoute";

WindowMessageRoute* RouteOf(HWND window) {
    return static_cast<WindowMessageRoute*>(GetPropW(window, kRouteProperty));
}

} // namespace

WindowMessageRoute::WindowMessageRoute(HWND window, WNDPROC ownProcedure)
    : window(window), ownProcedure(ownProcedure) {}

WindowMessageRoute* WindowMessageRoute::For(HWND window) {
    // Only the window's own thread may install a route, so no message is being handled on another
    // thread during the exchange. A destroyed window has thread id 0 and is refused too.
    if (window == nullptr || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId())
        return nullptr;
    // Wrapping twice would save Procedure as the window's own procedure, and it would then call
    // itself endlessly.
    if (WindowMessageRoute* route = RouteOf(window))
        return route;
    const auto ownProcedure = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
    std::unique_ptr<WindowMessageRoute> route(new WindowMessageRoute(window, ownProcedure));
    // Set before the exchange, because Procedure without a route bypasses the window's own
    // procedure.
    if (!SetPropW(window, kRouteProperty, route.get()))
        return nullptr;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure));
    return route.release();
}

WindowMessageRoute* WindowMessageRoute::Find(HWND window) {
    return window != nullptr && IsWindow(window) ? RouteOf(window) : nullptr;
}

void WindowMessageRoute::SetInstaller(InstallerStage stage) {
    installer = std::move(stage);
}

void WindowMessageRoute::FollowSystemTheme(ThemeStage stage) {
    // An empty stage ends the following; any other is applied at once, without waiting for a
    // change.
    applyTheme = std::move(stage);
    if (applyTheme)
        applyTheme(window);
}

LRESULT CALLBACK WindowMessageRoute::Procedure(HWND window, UINT message, WPARAM wParam,
                                               LPARAM lParam) {
    WindowMessageRoute* route = RouteOf(window);
    if (route == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message != WM_NCDESTROY)
        return route->Offer(window, message, wParam, lParam);
    // The window's last message: its own procedure is put back and gets it as the last one.
    const WNDPROC ownProcedure = route->ownProcedure;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ownProcedure));
    // Removed before the delete, so that no lookup finds a freed route.
    RemovePropW(window, kRouteProperty);
    delete route;
    return CallWindowProcW(ownProcedure, window, message, wParam, lParam);
}

LRESULT WindowMessageRoute::Offer(HWND target, UINT message, WPARAM wParam, LPARAM lParam) const {
    // Copies, so that a stage may replace itself while it runs.
    if (const InstallerStage stage = installer; stage && stage(message, wParam))
        return 0;
    // Unlike the installer stage, this one consumes nothing: the window's procedure still gets the
    // message.
    if (const ThemeStage stage = applyTheme; stage && IsSystemThemeChangeMessage(message, lParam))
        stage(target);
    return CallWindowProcW(ownProcedure, target, message, wParam, lParam);
}

} // namespace travaline
