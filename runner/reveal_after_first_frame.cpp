/*
 * Conceals the window on construction, then leads it through callbacks to a single reveal. The
 * first frame records the window's size, and a queued check compares that with the size the other
 * handlers left. An unchanged size reveals at once; a changed one waits for another frame or the
 * timer, whichever comes first.
 */
#include "reveal_after_first_frame.h"

#include <QPointer>

namespace travaline {

RevealAfterFirstFrame::RevealAfterFirstFrame(Window window, std::chrono::milliseconds settleLimit)
    : window(std::move(window)) {
    this->settleLimit.setSingleShot(true);
    this->settleLimit.setInterval(settleLimit);
    QObject::connect(&this->settleLimit, &QTimer::timeout, &lifetime, [this] { revealOnce(); });
    this->window.conceal();
    this->window.afterNextFrame(guarded(&RevealAfterFirstFrame::firstFrameDrawn));
}

std::function<void()> RevealAfterFirstFrame::guarded(void (RevealAfterFirstFrame::*step)()) {
    // The pointer turns null once lifetime is destroyed, so a callback that outlives this object
    // does nothing instead of calling into freed memory.
    return [alive = QPointer<QObject>(&lifetime), this, step] {
        if (alive)
            (this->*step)();
    };
}

void RevealAfterFirstFrame::firstFrameDrawn() {
    firstFrameSize = window.size();
    // Queued behind the other handlers of this frame, which were all posted when it was drawn.
    QMetaObject::invokeMethod(
        &lifetime,
        [this] {
            // A first frame at 1280x720 that is still 1280x720 here reveals now; one since resized
            // to 400x300 waits.
            if (window.size() == firstFrameSize) {
                revealOnce();
                return;
            }
            window.afterNextFrame(guarded(&RevealAfterFirstFrame::revealOnce));
            settleLimit.start();
        },
        Qt::QueuedConnection);
}

void RevealAfterFirstFrame::revealOnce() {
    // After a resize both the frame and the timer can arrive here, and the later one must change
    // nothing.
    if (done)
        return;
    done = true;
    settleLimit.stop();
    window.reveal();
}

} // namespace travaline
