#pragma once

#include <windows.h>

#include <cstdint>

namespace travaline {

// The window behind a native window id, which toolkits hand out as an integer. Out of line, so
// that the cast stays in the Win32 code.
HWND WindowHandle(std::uintptr_t nativeId);

} // namespace travaline
