#include "window_reveal.h"

#include "win32/window_cloak.h"

#include <QWindow>

namespace travaline {

void concealWindow(QWindow& window) {
    // Refused only on systems without cloaking; the window then shows as it is drawn.
    CloakWindow(reinterpret_cast<HWND>(window.winId()), true);
}

void revealConcealedWindow(QWindow& window) {
    CloakWindow(reinterpret_cast<HWND>(window.winId()), false);
}

} // namespace travaline
