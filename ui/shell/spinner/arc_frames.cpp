#include "arc_frames.h"

#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

namespace travaline::arc_frames {

int stepAfter(qint64 elapsedMs) {
    const qint64 steps = (elapsedMs + kStepMs / 2) / kStepMs;
    return static_cast<int>(steps % kStepsPerTurn);
}

qreal angleOf(int step) {
    return static_cast<qreal>(step % kStepsPerTurn) * 360 / kStepsPerTurn;
}

Pose poseOf(int step) {
    const int inTurn = step % kStepsPerTurn;
    return {.picture = inTurn % kStepsPerQuarter, .quarterTurns = inTurn / kStepsPerQuarter};
}

QImage paint(int picture, int side, qreal stroke, const QColor& ink) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    if (side <= stroke)
        return image;
    // The pen runs along the middle of the ring. Qt counts angles anticlockwise from three
    // o'clock; the quarter at rest spans from twelve to nine o'clock.
    const qreal radius = (side - stroke) / 2;
    QPainterPath middle;
    middle.arcMoveTo(-radius, -radius, 2 * radius, 2 * radius, 90);
    middle.arcTo(-radius, -radius, 2 * radius, 2 * radius, 90, 90);
    QPainterPathStroker stroker;
    stroker.setWidth(stroke);
    stroker.setCapStyle(Qt::FlatCap);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(side / 2.0, side / 2.0);
    painter.rotate(angleOf(picture));
    painter.fillPath(stroker.createStroke(middle), ink);
    return image;
}

} // namespace travaline::arc_frames
