#include "window_icon.h"

#include "win32/window_handle.h"
#include "win32/window_icon.h"

#include <QWindow>

namespace travaline {

void setProductIcon(QWindow& window, const QString&) {
    // A program without its resources keeps the generic icon; nothing else depends on it.
    ApplyProductIcon(WindowHandle(window.winId()), GetModuleHandleW(nullptr));
}

} // namespace travaline
