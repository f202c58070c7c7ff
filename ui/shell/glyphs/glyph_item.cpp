/*
 * Draws a named icon by scaling its shapes from a 24-unit grid to the item's size. Each setter
 * ignores an equal value; otherwise it stores the new one, announces it and asks for a repaint.
 * paint() looks the shapes up by name each time, and a name without shapes draws nothing.
 */
#include "glyph_item.h"

#include "glyph_shapes.h"

#include <QPainter>
#include <QPen>

namespace travaline {

namespace {
constexpr qreal kGrid = 24;
constexpr qreal kStrokeWidth = 2;
} // namespace

GlyphItem::GlyphItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Size changes repaint; the texture follows the item's size and the screen's pixel ratio.
    connect(this, &QQuickItem::widthChanged, this, [this] { update(); });
    connect(this, &QQuickItem::heightChanged, this, [this] { update(); });
}

void GlyphItem::setName(const QString& name) {
    if (name == glyphName)
        return;
    glyphName = name;
    // This also announces `directional`, which is worked out from the stored name.
    emit nameChanged();
    update();
}

void GlyphItem::setColor(const QColor& color) {
    if (color == glyphColor)
        return;
    glyphColor = color;
    emit colorChanged();
    update();
}

void GlyphItem::setMirrored(bool mirrored) {
    if (mirrored == isMirrored)
        return;
    isMirrored = mirrored;
    emit mirroredChanged();
    update();
}

bool GlyphItem::directional() const {
    return glyphIsDirectional(glyphName);
}

void GlyphItem::paint(QPainter* painter) {
    const QList<GlyphShape>& shapes = glyphShapes(glyphName);
    if (shapes.isEmpty() || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    if (isMirrored) {
        // In an item 48 wide, grid x 5 scales to 10, flips to -10 and moves to 38.
        painter->translate(width(), 0);
        painter->scale(-1, 1);
    }
    // The pen scales too: at 48 by 48 its 2 units draw 4 wide.
    painter->scale(width() / kGrid, height() / kGrid);
    QPen pen(glyphColor, kStrokeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (const GlyphShape& shape : shapes) {
        if (shape.paint == GlyphPaint::Stroke)
            painter->strokePath(shape.path, pen);
        else
            painter->fillPath(shape.path, glyphColor);
    }
}

} // namespace travaline
