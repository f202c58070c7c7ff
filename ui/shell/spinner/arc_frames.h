#pragma once

#include <QColor>
#include <QImage>

namespace travaline::arc_frames {

// How the busy spinner's arc turns, step by step, and what each step looks like. A quarter of a
// ring turns clockwise in 40 even steps of 9 degrees, 24 a second, like film: a turn takes
// 1.68 s. Every step is a frame the program pays for, so there are no more than the eye needs.
// A quarter turned by 90 degrees is the same picture turned by 90 degrees, so only the 10 steps
// of the first quarter are ever painted; the others are those pictures turned whole quarters,
// which copies pixels exactly.

inline constexpr int kStepsPerTurn = 40;
inline constexpr int kStepsPerQuarter = kStepsPerTurn / 4;
inline constexpr int kStepMs = 42;
inline constexpr int kTurnMs = kStepsPerTurn * kStepMs;

// The step shown after turning for this long: the nearest one, so a step timer that fires a
// little early or late still lands on the step it was meant for.
int stepAfter(qint64 elapsedMs);
// Degrees clockwise from where the quarter rests, from twelve to nine o'clock.
qreal angleOf(int step);

// Which of the first quarter's pictures a step shows, and by how many quarter turns clockwise.
struct Pose {
    int picture;
    int quarterTurns;
};
Pose poseOf(int step);

// The picture of one of the first quarter's steps: the arc in the ink on a clear square of this
// many pixels a side, with a ring of this many pixels wide running along the square's edge.
QImage paint(int picture, int side, qreal stroke, const QColor& ink);

} // namespace travaline::arc_frames
