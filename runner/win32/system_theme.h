#pragma once

#include <windows.h>

#include <optional>

namespace travaline {

// Whether the user chose dark apps: true when "AppsUseLightTheme" is 0, false when it is another
// number, nothing when the value is missing or not a DWORD.
std::optional<bool> AppsUseDarkTheme();

// Sets the window's title bar dark when the user's "AppsUseLightTheme" setting is 0 and light
// when it is another number. When the value is missing or not a DWORD the title bar is left as
// it is, so the system default stays.
void ApplySystemTheme(HWND window);

// The same with the function that sets the window attribute given, so tests can see what is
// set where the system ignores it.
using SetWindowAttributeFunction = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
void ApplySystemTheme(HWND window, SetWindowAttributeFunction setWindowAttribute);

// Whether a top-level window message means the system theme may have changed: the DWM
// colourisation changed, or the user switched between light and dark apps.
bool IsSystemThemeChangeMessage(UINT message, LPARAM lParam);

} // namespace travaline
