#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace travaline {

// The busy spinner's moving part: a quarter of a ring turning clockwise, 24 even steps a second
// (arc_frames.h). Each step only swaps the picture the scene shows and turns it by whole
// quarters; the first quarter's pictures are painted once per size, width and ink, each the
// first time it is shown. A QML timer or animation would tie the steps to the animation clock,
// which wakes the program at every refresh the display allows, and run script at each; painting
// each step again, or turning a picture by any angle, costs a fill or a filtered copy at every
// step.
class TurningArc : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal stroke READ stroke WRITE setStroke NOTIFY strokeChanged)
    Q_PROPERTY(bool turning READ turning WRITE setTurning NOTIFY turningChanged)

public:
    explicit TurningArc(QQuickItem* parent = nullptr);

    QColor color() const { return ink; }
    void setColor(const QColor& color);
    // The ring's width.
    qreal stroke() const { return penWidth; }
    void setStroke(qreal stroke);
    bool turning() const { return stepTimer.isActive(); }
    void setTurning(bool turning);

    // The step the arc shows, counted clockwise from where it rests.
    int step() const { return shownStep; }
    // Shows the arc where it stands after turning for this long.
    void turnTo(qint64 elapsedMs);

protected:
    QSGNode* updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* data) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

signals:
    void colorChanged();
    void strokeChanged();
    void turningChanged();

private:
    // The pictures no longer match the item; the next frame paints them again.
    void repaint();

    QColor ink;
    qreal penWidth = 3;
    int shownStep = 0;
    bool picturesStale = true;
    QTimer stepTimer;
    // The step follows this clock, so a late step never slows the turn.
    QElapsedTimer clock;
};

} // namespace travaline
