#include "window_reveal.h"

#include "win32/window_cloak.h"
#include "win32/window_handle.h"

#include <QWindow>

namespace travaline {

void concealWindow(QWindow& window) {
    // Refused only on systems without cloaking; the window then shows as it is drawn.
    CloakWindow(WindowHandle(window.winId()), true);
}

void revealConcealedWindow(QWindow& window) {
    CloakWindow(WindowHandle(window.winId()), false);
}

} // namespace travaline
