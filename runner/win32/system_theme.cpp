/*
 * Reads the user's light or dark choice from the registry and passes it to the desktop window
 * manager as a window attribute. Nothing is cached, so a window follows a later change only when
 * ApplySystemTheme runs again, for instance after IsSystemThemeChangeMessage returned true.
 */
#include "win32/system_theme.h"

#include <dwmapi.h>

#include <cwchar>

namespace travaline {
namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers lack the name.
constexpr DWORD kUseImmersiveDarkMode = 20;

constexpr wchar_t kPersonalizeKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

} // namespace

void ApplySystemTheme(HWND window) {
    ApplySystemTheme(window, &DwmSetWindowAttribute);
}

std::optional<bool> AppsUseDarkTheme() {
    DWORD lightTheme = 0;
    DWORD size = sizeof lightTheme;
    if (RegGetValueW(HKEY_CURRENT_USER, kPersonalizeKey, L"AppsUseLightTheme", RRF_RT_REG_DWORD,
                     nullptr, &lightTheme, &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return lightTheme == 0;
}

void ApplySystemTheme(HWND window, SetWindowAttributeFunction setWindowAttribute) {
    const std::optional<bool> dark = AppsUseDarkTheme();
    if (!dark)
        return;
    const BOOL darkMode = *dark ? TRUE : FALSE;
    // The result is dropped: where the attribute is not supported, the title bar keeps its look.
    setWindowAttribute(window, kUseImmersiveDarkMode, &darkMode, sizeof darkMode);
}

bool IsSystemThemeChangeMessage(UINT message, LPARAM lParam) {
    if (message == WM_DWMCOLORIZATIONCOLORCHANGED)
        return true;
    const auto* area = reinterpret_cast<const wchar_t*>(lParam);
    // The message is tested before the text is read, since lParam need not be a pointer in other
    // messages.
    return message == WM_SETTINGCHANGE && area != nullptr &&
           std::wcscmp(area, L"ImmersiveColorSet") == 0;
}

} // namespace travaline
