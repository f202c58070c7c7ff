/*
 * Steps a spinner on the GUI thread and builds its scene nodes when Qt asks for them. The timer
 * and the setters record what changed and call update(); updatePaintNode later turns that state
 * into an ArcNode, which keeps its painted textures between frames. A new step therefore reuses a
 * texture, while a changed size, ink, stroke, pixel ratio or window marks them stale.
 */
#include "turning_arc.h"

#include "arc_frames.h"

#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTexture>
#include <QSGTransformNode>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace travaline {
namespace {

// The arc in the scene: a picture of one of the first quarter's steps, turned by whole quarters
// around the square's centre. It owns the pictures it has painted so far, which the scene
// releases with it.
class ArcNode : public QSGTransformNode {
public:
    explicit ArcNode(QSGImageNode* image) : image(image) {
        image->setFiltering(QSGTexture::Nearest);
        // The textures belong to `pictures`; a second owner would delete the same texture again.
        image->setOwnsTexture(false);
        appendChildNode(image);
    }
    // The picture goes before the textures it shows.
    ~ArcNode() override { delete image; }
    ArcNode(const ArcNode&) = delete;
    ArcNode& operator=(const ArcNode&) = delete;

    // Leaves the image node pointing at a destroyed texture, so show() must follow before the
    // frame is drawn.
    void forgetPictures() {
        for (auto& picture : pictures)
            picture.reset();
    }

    // Shows the step in a square of this size, painting its picture if it is the first time.
    void show(QQuickWindow& window, int step, const QRectF& square, int side, qreal stroke,
              const QColor& ink) {
        const auto pose = arc_frames::poseOf(step);
        auto& picture = pictures.at(static_cast<std::size_t>(pose.picture));
        if (!picture)
            picture.reset(
                window.createTextureFromImage(arc_frames::paint(pose.picture, side, stroke, ink)));
        image->setTexture(picture.get());
        image->setRect(square);

        // The last call applies to a point first: centre to origin, turn, then back. With the
        // centre at (20, 20) and one quarter turn, the top point (20, 0) lands at (40, 20), which
        // is clockwise.
        QTransform turn;
        turn.translate(square.center().x(), square.center().y());
        turn.rotate(90.0 * pose.quarterTurns);
        turn.translate(-square.center().x(), -square.center().y());
        setMatrix(QMatrix4x4(turn));
    }

private:
    QSGImageNode* image;
    std::array<std::unique_ptr<QSGTexture>, arc_frames::kStepsPerQuarter> pictures;
};

} // namespace

TurningArc::TurningArc(QQuickItem* parent) : QQuickItem(parent) {
    // Without this flag Qt never calls updatePaintNode.
    setFlag(ItemHasContents);
    stepTimer.setTimerType(Qt::PreciseTimer);
    stepTimer.setInterval(arc_frames::kStepMs);
    connect(&stepTimer, &QTimer::timeout, this, [this] { turnTo(clock.elapsed()); });
}

void TurningArc::setColor(const QColor& color) {
    if (color == ink)
        return;
    ink = color;
    repaint();
    emit colorChanged();
}

void TurningArc::setStroke(qreal stroke) {
    if (qFuzzyCompare(stroke, penWidth))
        return;
    penWidth = stroke;
    repaint();
    emit strokeChanged();
}

void TurningArc::setTurning(bool turning) {
    if (turning == stepTimer.isActive())
        return;
    if (turning) {
        // The clock starts once and runs on through stops, so a later start shows the step for the
        // time since the first one.
        if (!clock.isValid())
            clock.start();
        stepTimer.start();
    } else {
        stepTimer.stop();
    }
    emit turningChanged();
}

void TurningArc::turnTo(qint64 elapsedMs) {
    const int next = arc_frames::stepAfter(elapsedMs);
    if (next == shownStep)
        return;
    shownStep = next;
    update();
}

void TurningArc::repaint() {
    picturesStale = true;
    update();
}

void TurningArc::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move keeps the pictures, as the square is in item coordinates.
    if (newGeometry.size() != oldGeometry.size())
        repaint();
}

void TurningArc::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // Pictures are sized in device pixels, and their textures belong to the window that made them.
    if (change == ItemDevicePixelRatioHasChanged || change == ItemSceneChange)
        repaint();
}

QSGNode* TurningArc::updatePaintNode(QSGNode* oldNode, UpdatePaintNodeData* /*data*/) {
    auto* node = static_cast<ArcNode*>(oldNode);
    const qreal diameter = std::min(width(), height());
    // No ring fits here, which covers an empty item too. Returning null after the delete tells the
    // scene that the node is gone.
    if (diameter <= penWidth || !ink.isValid()) {
        delete node;
        return nullptr;
    }
    if (!node)
        node = new ArcNode(window()->createImageNode());
    if (picturesStale) {
        node->forgetPictures();
        picturesStale = false;
    }
    const qreal ratio = window()->effectiveDevicePixelRatio();
    const QRectF square((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
    // Pictures are painted in device pixels: a diameter of 40 at ratio 1.5 gives a side of 60, and
    // a stroke of 3 gives 4.5.
    node->show(*window(), shownStep, square, static_cast<int>(std::lround(diameter * ratio)),
               penWidth * ratio, ink);
    return node;
}

} // namespace travaline
