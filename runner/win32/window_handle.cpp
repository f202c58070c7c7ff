/*
 * Casts an integer id to a window handle without checking that such a window exists.
 */
#include "win32/window_handle.h"

namespace travaline {

HWND WindowHandle(std::uintptr_t nativeId) {
    return reinterpret_cast<HWND>(nativeId);
}

} // namespace travaline
