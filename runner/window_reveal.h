#pragma once

class QWindow;

namespace travaline {

// Keeps a shown window out of sight, and brings it back. The window still draws while
// concealed: on Windows the window manager cloaks it; on X11 it is fully transparent, which a
// compositing window manager honours. Elsewhere the window shows as soon as it is shown.
void concealWindow(QWindow& window);
void revealConcealedWindow(QWindow& window);

} // namespace travaline
