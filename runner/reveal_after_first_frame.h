#pragma once

#include <QObject>
#include <QSize>
#include <QTimer>

#include <chrono>
#include <functional>

namespace travaline {

// Keeps a window out of the user's sight until it shows a finished picture. The window is
// concealed at once and revealed after its first frame, once everything else that waited for
// that frame has run (the shell sizes and centres the window then). When that changed the
// window's size, the reveal waits for the frame drawn at the new size, at most `settleLimit`,
// so that a frame that never comes cannot keep the window hidden.
class RevealAfterFirstFrame {
public:
    // What the reveal needs of the window.
    struct Window {
        // Runs the callback once, on this thread, after the next frame has been drawn.
        std::function<void(std::function<void()>)> afterNextFrame;
        std::function<QSize()> size;
        std::function<void()> conceal;
        std::function<void()> reveal;
    };

    static constexpr std::chrono::milliseconds kSettleLimit{500};

    explicit RevealAfterFirstFrame(Window window,
                                   std::chrono::milliseconds settleLimit = kSettleLimit);

    bool revealed() const { return done; }

private:
    void firstFrameDrawn();
    void revealOnce();
    // Runs the step later, and only while this object lives.
    std::function<void()> guarded(void (RevealAfterFirstFrame::*step)());

    Window window;
    // The context of the queued steps: they end with this object.
    QObject lifetime;
    QTimer settleLimit;
    QSize firstFrameSize;
    bool done = false;
};

} // namespace travaline
