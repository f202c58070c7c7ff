#include "turning_arc.h"

#include <QPainter>
#include <QPainterPathStroker>

#include <algorithm>

namespace travaline {

TurningArc::TurningArc(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The arc is antialiased as it is painted; a smoothed copy would only blur it and make each
    // step's copy a filtered one.
    setAntialiasing(false);
    stepTimer.setTimerType(Qt::PreciseTimer);
    stepTimer.setInterval(kStepMs);
    connect(&stepTimer, &QTimer::timeout, this, &TurningArc::step);
}

void TurningArc::setColor(const QColor& color) {
    if (color == ink)
        return;
    ink = color;
    update();
    emit colorChanged();
}

void TurningArc::setTurning(bool turning) {
    if (turning == stepTimer.isActive())
        return;
    if (turning) {
        if (!clock.isValid())
            clock.start();
        stepTimer.start();
    } else {
        stepTimer.stop();
    }
    emit turningChanged();
}

void TurningArc::setStroke(qreal stroke) {
    if (qFuzzyCompare(stroke, penWidth))
        return;
    penWidth = stroke;
    outline.clear();
    update();
    emit strokeChanged();
}

qreal TurningArc::angleAfter(qint64 elapsedMs) {
    return static_cast<qreal>(elapsedMs % kTurnMs) * 360 / kTurnMs;
}

void TurningArc::turnTo(qint64 elapsedMs) {
    turnedBy = angleAfter(elapsedMs);
    update();
}

void TurningArc::step() {
    turnTo(clock.elapsed());
}

void TurningArc::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        outline.clear();
}

void TurningArc::paint(QPainter* painter) {
    const qreal diameter = std::min(width(), height());
    if (diameter <= penWidth)
        return;
    if (outline.isEmpty()) {
        // The pen runs along the middle of the ring, which lies inside the square. Qt counts
        // angles anticlockwise from three o'clock; the quarter at rest spans from twelve to
        // nine o'clock. Stroking is the costly part of painting an arc, so it is done here once.
        const qreal radius = (diameter - penWidth) / 2;
        QPainterPath middle;
        middle.arcMoveTo(-radius, -radius, 2 * radius, 2 * radius, 90);
        middle.arcTo(-radius, -radius, 2 * radius, 2 * radius, 90, 90);
        QPainterPathStroker stroker;
        stroker.setWidth(penWidth);
        stroker.setCapStyle(Qt::FlatCap);
        outline = stroker.createStroke(middle);
    }
    painter->setRenderHint(QPainter::Antialiasing);
    painter->translate(width() / 2, height() / 2);
    painter->rotate(turnedBy);
    painter->fillPath(outline, ink);
}

} // namespace travaline
