#pragma once

#include "win32/system_theme.h"

#include <windows.h>

namespace travaline {

// Cloaks or uncloaks a top-level window through the desktop window manager. A cloaked window
// is shown as far as the window and its renderer know, so it draws, but the user sees nothing
// of it. False when the window manager refuses, for example for a window that is not top-level.
bool CloakWindow(HWND window, bool cloaked);

// The same with the function that sets the window attribute given, so tests can see what is
// set where the system ignores it.
bool CloakWindow(HWND window, bool cloaked, SetWindowAttributeFunction setWindowAttribute);

} // namespace travaline
