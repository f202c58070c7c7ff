#pragma once

#include <QPainterPath>
#include <QStringView>

#include <optional>

namespace travaline {

// Reads SVG path data ("M3 19V11a9 9 0 0 1 18 0v8"): moves, lines, horizontal and vertical
// lines, cubic and smooth cubic curves, elliptical arcs and close, in absolute and relative
// form, with the compact number forms SVG allows ("1.5-1.5", ".5.5", flags without spaces).
// Nothing on a malformed path: the icons are ours, so a typo is a fault to see, not to draw.
std::optional<QPainterPath> parseSvgPathData(QStringView data);

} // namespace travaline
