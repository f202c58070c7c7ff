#pragma once

#include <windows.h>

namespace travaline {

// The icon group in the program's resources (travaline_windows.rc) that is the product icon.
inline constexpr WORD kProductIconResource = 101;

// The product icon of the module at the given size in pixels, from the closest image of the
// icon group; null when the module has no such icon. The caller owns it (DestroyIcon).
HICON LoadProductIcon(HINSTANCE module, int size);

// Gives the window and its window class the product icon of the module, large (title bar
// switcher, taskbar) and small (title bar), at the system's sizes. The window's toolkit
// registers a class of its own without that icon, so both are set: the window's icon shows
// now, the class icon for any window of that class. The icons live as long as the process,
// as the class that holds them does. False, with nothing changed, when the module has no
// product icon.
bool ApplyProductIcon(HWND window, HINSTANCE module);

} // namespace travaline
