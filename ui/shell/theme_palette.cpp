/*
 * Holds a new theme back until the view has its picture, the wait runs out or the view goes; each
 * path ends in applyPending.
 */
#include "shell/theme_palette.h"

namespace travaline {

ThemePalette::ThemePalette(const Theme& initial, std::chrono::milliseconds fade, QObject* parent)
    : QObject(parent), theme(initial), fade(fade) {
    pictureWait.setSingleShot(true);
    pictureWait.setInterval(kPictureWait);
    connect(&pictureWait, &QTimer::timeout, this, &ThemePalette::applyPending);
}

void ThemePalette::fadeTo(const Theme& next) {
    pending = next;
    if (!drawnByView || fade.count() <= 0) {
        applyPending();
        return;
    }
    // A later change while one waits replaces it; the picture still shows the window as drawn.
    if (!pictureWait.isActive())
        pictureWait.start();
    emit pictureWanted();
}

bool ThemePalette::applyPending() {
    pictureWait.stop();
    if (!pending)
        return false;
    theme = *pending;
    // Cleared before the signal, so a listener calling back in finds nothing waiting.
    pending.reset();
    emit changed();
    return true;
}

void ThemePalette::setFadeDrawn(bool drawn) {
    if (drawn == drawnByView)
        return;
    drawnByView = drawn;
    emit fadeDrawnChanged();
    // With no view to answer, a waiting change must not sit out the timer.
    if (!drawn)
        applyPending();
}

} // namespace travaline
