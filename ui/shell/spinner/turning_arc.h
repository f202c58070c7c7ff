#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QPainterPath>
#include <QQuickPaintedItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace travaline {

// The busy spinner's moving part: a quarter of a ring, turning clockwise once in 1.5 s, in even
// steps of about 8 degrees, 30 a second. Each step moves the arc about as far as a step of 50 a
// second at a whole turn a second, and every step is a frame the program pays for.
//
// Each step fills the quarter's outline, worked out once per size, turned to its place, into this
// small square, which the renderer then copies pixel for pixel. A QML timer or animation would tie
// the steps to the animation clock, which wakes the program at every refresh the display allows,
// and run script at each; a turned picture, or a ring clipped to its quarter and turned, costs the
// renderer a filtered, transformed copy over a larger square at every step.
class TurningArc : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal stroke READ stroke WRITE setStroke NOTIFY strokeChanged)
    Q_PROPERTY(bool turning READ turning WRITE setTurning NOTIFY turningChanged)

public:
    static constexpr int kTurnMs = 1500;
    static constexpr int kStepMs = 33;

    explicit TurningArc(QQuickItem* parent = nullptr);

    QColor color() const { return ink; }
    void setColor(const QColor& color);
    // The ring's width.
    qreal stroke() const { return penWidth; }
    void setStroke(qreal stroke);
    bool turning() const { return stepTimer.isActive(); }
    void setTurning(bool turning);

    // Degrees clockwise from where the quarter rests, from twelve to nine o'clock.
    qreal angle() const { return turnedBy; }
    // Where the arc stands after turning for this long.
    static qreal angleAfter(qint64 elapsedMs);
    // Shows the arc where it stands after turning for this long.
    void turnTo(qint64 elapsedMs);

    void paint(QPainter* painter) override;

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

signals:
    void colorChanged();
    void strokeChanged();
    void turningChanged();

private:
    void step();

    QColor ink;
    // The quarter at rest, around the square's centre; empty until the next paint needs it.
    QPainterPath outline;
    qreal turnedBy = 0;
    qreal penWidth = 3;
    QTimer stepTimer;
    // The angle follows this clock, so a late step never slows the turn.
    QElapsedTimer clock;
};

} // namespace travaline
