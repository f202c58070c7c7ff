#pragma once

#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>

namespace travaline {

enum class GlyphPaint {
    Fill,        // filled, overlapping parts adding up
    FillEvenOdd, // filled, inner parts cut out
    Stroke,      // a line 2 units wide with round ends and joins
};

struct GlyphShape {
    QPainterPath path;
    GlyphPaint paint;
};

// The client's icons, drawn on a 24 x 24 grid. The parts of one are read once, on first use;
// an unknown name has none.
const QList<GlyphShape>& glyphShapes(const QString& name);

// Icons that point along the line of reading, drawn mirrored right to left. The others (bell,
// sun, moon, clock, refresh) keep their drawing.
bool glyphIsDirectional(const QString& name);

QStringList glyphNames();

} // namespace travaline
