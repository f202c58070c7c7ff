/*
 * Loads icon images from a module's resources and sets them on a window and its class. Both sizes
 * are loaded before either is set, so a failure leaves the window unchanged.
 */
#include "win32/window_icon.h"

namespace travaline {

HICON LoadProductIcon(HINSTANCE module, int size) {
    // Loaded without LR_SHARED, so the handle is the caller's to destroy.
    return static_cast<HICON>(LoadImageW(module, MAKEINTRESOURCEW(kProductIconResource), IMAGE_ICON,
                                         size, size, LR_DEFAULTCOLOR));
}

bool ApplyProductIcon(HWND window, HINSTANCE module) {
    const HICON largeIcon = LoadProductIcon(module, GetSystemMetrics(SM_CXICON));
    const HICON smallIcon = LoadProductIcon(module, GetSystemMetrics(SM_CXSMICON));
    if (largeIcon == nullptr || smallIcon == nullptr) {
        // One size may have loaded although the other failed.
        if (largeIcon != nullptr)
            DestroyIcon(largeIcon);
        if (smallIcon != nullptr)
            DestroyIcon(smallIcon);
        return false;
    }
    SetClassLongPtrW(window, GCLP_HICON, reinterpret_cast<LONG_PTR>(largeIcon));
    SetClassLongPtrW(window, GCLP_HICONSM, reinterpret_cast<LONG_PTR>(smallIcon));
    SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(largeIcon));
    SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon));
    return true;
}

} // namespace travaline
