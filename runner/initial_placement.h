#pragma once

#include <QRect>

class QScreen;

namespace travaline {

// Where the window is made, in logical pixels: at the size the shell gives it once it is up and
// where the shell centres it on this screen (the primary screen when null). Made so, the
// window's first frame is already the one users see: none is drawn at another size and thrown
// away, and the start-up marker is the frame that is revealed. The shell's centring then only
// corrects for the title bar, which a move does without a new frame.
QRect initialWindowPlacement(const QScreen* screen);

} // namespace travaline
