#include "win32/window_cloak.h"

#include <dwmapi.h>

namespace travaline {
namespace {

// DWMWA_CLOAK; older SDK headers lack the name.
constexpr DWORD kCloak = 13;

} // namespace

bool CloakWindow(HWND window, bool cloaked) {
    return CloakWindow(window, cloaked, &DwmSetWindowAttribute);
}

bool CloakWindow(HWND window, bool cloaked, SetWindowAttributeFunction setWindowAttribute) {
    const BOOL value = cloaked ? TRUE : FALSE;
    return SUCCEEDED(setWindowAttribute(window, kCloak, &value, sizeof value));
}

} // namespace travaline
