/*
 * Records when a window's frames were swapped and turns those times into gap percentiles. A queued
 * connection carries each swap to the thread of the clock object, which stores the time and then
 * calls the optional hook; the stored times are later reduced to statistics.
 */
#pragma once

// Frame times of a window: the gaps between its frames, taken on the UI thread.
#include <QObject>
#include <QQuickWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

class FrameClock : public QObject {
public:
    using Clock = std::chrono::steady_clock;

    explicit FrameClock(QQuickWindow& window) {
        connect(
            &window, &QQuickWindow::frameSwapped, this,
            [this] {
                const Clock::time_point now = Clock::now();
                // Stored before the hook runs, so a hook that looks at the list finds its own
                // frame there.
                frames.push_back(now);
                if (onFrame)
                    onFrame(now);
            },
            Qt::QueuedConnection);
    }

    std::vector<Clock::time_point> frames;
    std::function<void(Clock::time_point)> onFrame;
};

struct FrameStats {
    double p50 = 0;
    double p99 = 0;
    double max = 0;
};

// Percentiles of the gaps between successive frames, in milliseconds.
inline FrameStats gapsOf(const std::vector<FrameClock::Clock::time_point>& frames) {
    std::vector<double> gaps;
    for (std::size_t i = 1; i < frames.size(); ++i)
        gaps.push_back(
            std::chrono::duration<double, std::milli>(frames[i] - frames[i - 1]).count());
    // Fewer than two frames leave no gap, and the result is all zeros.
    if (gaps.empty())
        return {};
    std::sort(gaps.begin(), gaps.end());
    const auto at = [&](double share) {
        // With 100 gaps, 0.99 picks index 99, the largest; the clamp keeps a share of 1 inside the
        // list.
        return gaps[std::min(gaps.size() - 1,
                             static_cast<std::size_t>(share * static_cast<double>(gaps.size())))];
    };
    return {at(0.5), at(0.99), gaps.back()};
}
