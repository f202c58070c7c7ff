/*
 * Turns the text of an SVG path into a QPainterPath in one pass from left to right. Reader splits
 * the text into command letters, numbers and arc flags, and parseSvgPathData draws each command
 * once its arguments are read, with arcTo rewriting arcs as cubic curves. The path's current
 * position is the shared state from which relative coordinates, smooth curves and arcs start, so
 * commands must be applied in the order written.
 */
#include "svg_path_data.h"

#include <QtMath>

#include <cmath>
#include <cstdlib>
#include <string>

namespace travaline {
namespace {

// A cursor over text that it views but does not own, so the string must outlive it. A read that
// fails leaves the cursor on the character it could not take.
class Reader {
public:
    explicit Reader(QStringView data) : data(data) {}

    // Must come before command(), which indexes the text without a bounds check. Skipping
    // separators here lets a path with trailing spaces end normally.
    bool atEnd() {
        skipSeparators();
        return position >= data.size();
    }

    // The next command letter, or 0 when a number follows (the previous command repeats).
    QChar command() {
        skipSeparators();
        const QChar next = data[position];
        if (next.isLetter()) {
            ++position;
            return next;
        }
        return {};
    }

    // Gathers the longest run that forms a number, then converts it. A second sign or point ends
    // the run: "1.5-1.5" reads as 1.5 and then -1.5, ".5.5" as 0.5 twice.
    std::optional<double> number() {
        skipSeparators();
        std::string text;
        qsizetype at = position;
        auto take = [&](auto accepts) {
            while (at < data.size() && accepts(data[at]))
                text += char(data[at++].unicode());
        };
        if (at < data.size() && (data[at] == u'-' || data[at] == u'+'))
            text += char(data[at++].unicode());
        take([](QChar c) { return c.isDigit(); });
        if (at < data.size() && data[at] == u'.') {
            text += char(data[at++].unicode());
            take([](QChar c) { return c.isDigit(); });
        }
        if (text.empty() || text == "-" || text == "+" || text == "." || text == "-." ||
            text == "+.")
            return std::nullopt;
        if (at < data.size() && (data[at] == u'e' || data[at] == u'E')) {
            const qsizetype mark = at;
            std::string exponent = "e";
            ++at;
            if (at < data.size() && (data[at] == u'-' || data[at] == u'+'))
                exponent += char(data[at++].unicode());
            const std::size_t digitsBefore = exponent.size();
            while (at < data.size() && data[at].isDigit())
                exponent += char(data[at++].unicode());
            if (exponent.size() == digitsBefore)
                at = mark; // an "e" that starts no exponent is not part of the number
            else
                text += exponent;
        }
        position = at;
        return std::strtod(text.c_str(), nullptr);
    }

    // An arc's flag: one character, "0" or "1", which may touch the next number.
    std::optional<bool> flag() {
        skipSeparators();
        // In "0118" two calls take 0 and 1 and leave 18 for the next coordinate; number() would
        // have read 118.
        if (position < data.size() && (data[position] == u'0' || data[position] == u'1'))
            return data[position++] == u'1';
        return std::nullopt;
    }

private:
    void skipSeparators() {
        while (position < data.size() && (data[position].isSpace() || data[position] == u','))
            ++position;
    }

    QStringView data;
    qsizetype position = 0;
};

// One elliptical arc from the current point, as SVG's endpoint form defines it, in cubic
// pieces of at most a quarter turn.
void arcTo(QPainterPath& path, double rx, double ry, double rotationDegrees, bool largeArc,
           bool sweep, QPointF end) {
    const QPointF start = path.currentPosition();
    // Equal ends draw nothing, and would make the denominator below zero.
    if (start == end)
        return;
    rx = std::abs(rx);
    ry = std::abs(ry);
    if (rx == 0 || ry == 0) {
        path.lineTo(end);
        return;
    }
    const double phi = qDegreesToRadians(rotationDegrees);
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (start.x() - end.x()) / 2;
    const double dy = (start.y() - end.y()) / 2;
    // Half the chord, turned into the ellipse's own axes.
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = -sinPhi * dx + cosPhi * dy;
    // Radii too small to reach the end grow until they just do.
    const double lambda = (x1 * x1) / (rx * rx) + (y1 * y1) / (ry * ry);
    // Half a chord of 2 against radii of 1 gives 4, so both radii double to 2; scaling them alike
    // keeps the ellipse's shape.
    if (lambda > 1) {
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }
    const double numerator = rx * rx * ry * ry - rx * rx * y1 * y1 - ry * ry * x1 * x1;
    const double denominator = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    // After the radii have grown the numerator should be zero, but rounding can leave it just
    // below, and the root would be NaN.
    double factor = std::sqrt(std::max(0.0, numerator / denominator));
    // Two such ellipses pass through both ends; the flags choose between their centres, which lie
    // on opposite sides of the chord.
    if (largeArc == sweep)
        factor = -factor;
    const double cx1 = factor * rx * y1 / ry;
    const double cy1 = -factor * ry * x1 / rx;
    const double cx = cosPhi * cx1 - sinPhi * cy1 + (start.x() + end.x()) / 2;
    const double cy = sinPhi * cx1 + cosPhi * cy1 + (start.y() + end.y()) / 2;

    auto angleOf = [](double ux, double uy, double vx, double vy) {
        return std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
    };
    const double theta = angleOf(1, 0, (x1 - cx1) / rx, (y1 - cy1) / ry);
    double delta = angleOf((x1 - cx1) / rx, (y1 - cy1) / ry, (-x1 - cx1) / rx, (-y1 - cy1) / ry);
    // atan2 gives -180 to 180 degrees, while a set sweep flag needs a rising angle: -90 becomes
    // 270, the same end reached the other way round.
    if (!sweep && delta > 0)
        delta -= 2 * M_PI;
    else if (sweep && delta < 0)
        delta += 2 * M_PI;

    // The small allowance keeps a rounding error from adding a piece. The arc "a9 9 0 0 1 18 0"
    // from (3, 11) has its centre at (12, 11) and turns by 180 degrees, so it becomes two pieces
    // that meet at (12, 2).
    const int pieces = int(std::ceil(std::abs(delta) / (M_PI / 2) - 1e-9));
    const double step = delta / pieces;
    // The handle length with which a cubic follows a circular arc closely, about 0.552 of the
    // radius for a quarter turn. It takes the sign of step, so it suits both directions.
    const double handle = 4.0 / 3.0 * std::tan(step / 4);
    auto pointAt = [&](double angle, double along) {
        // A point of the ellipse, or (along != 0) the control point beside it.
        const double ex = std::cos(angle) - along * std::sin(angle);
        const double ey = std::sin(angle) + along * std::cos(angle);
        return QPointF(cx + rx * ex * cosPhi - ry * ey * sinPhi,
                       cy + rx * ex * sinPhi + ry * ey * cosPhi);
    };
    double angle = theta;
    for (int piece = 0; piece < pieces; ++piece) {
        const double next = angle + step;
        // The last piece ends on the given point itself, so rounding leaves no gap before the next
        // command.
        const QPointF to = piece == pieces - 1 ? end : pointAt(next, 0);
        path.cubicTo(pointAt(angle, handle), pointAt(next, -handle), to);
        angle = next;
    }
}

} // namespace

std::optional<QPainterPath> parseSvgPathData(QStringView data) {
    Reader reader(data);
    QPainterPath path;
    QChar command;
    QPointF lastControl; // the second control point of the last cubic, for "S"
    bool lastWasCubic = false;

    // Each round reads one command with one set of arguments. A failure drops all that was drawn,
    // while text with no commands gives an empty path.
    while (!reader.atEnd()) {
        const QChar given = reader.command();
        if (!given.isNull())
            command = given;
        else if (command.isNull() || command == u'Z' || command == u'z')
            return std::nullopt; // numbers with no command to repeat
        const bool relative = command.isLower();
        // Zero for absolute commands, so that one addition serves both forms.
        const QPointF origin = relative ? path.currentPosition() : QPointF();
        auto point = [&]() -> std::optional<QPointF> {
            const auto x = reader.number();
            const auto y = x ? reader.number() : std::nullopt;
            if (!y)
                return std::nullopt;
            return origin + QPointF(*x, *y);
        };
        bool cubic = false;

        switch (command.toUpper().unicode()) {
        case u'M': {
            const auto to = point();
            if (!to)
                return std::nullopt;
            // At the start of a path, "m1 1 2 0" moves to (1, 1) and then draws a line to (3, 1).
            path.moveTo(*to);
            // Pairs after a move are lines, as SVG says.
            command = relative ? u'l' : u'L';
            break;
        }
        case u'L': {
            const auto to = point();
            if (!to)
                return std::nullopt;
            path.lineTo(*to);
            break;
        }
        case u'H': {
            const auto x = reader.number();
            if (!x)
                return std::nullopt;
            // The height comes from the path, as origin is (0, 0) for an absolute "H".
            path.lineTo(origin.x() + *x, path.currentPosition().y());
            break;
        }
        case u'V': {
            const auto y = reader.number();
            if (!y)
                return std::nullopt;
            path.lineTo(path.currentPosition().x(), origin.y() + *y);
            break;
        }
        case u'C': {
            const auto first = point();
            // Each read waits on the one before, so testing the last is enough.
            const auto second = first ? point() : std::nullopt;
            const auto to = second ? point() : std::nullopt;
            if (!to)
                return std::nullopt;
            path.cubicTo(*first, *second, *to);
            lastControl = *second;
            cubic = true;
            break;
        }
        case u'S': {
            const QPointF current = path.currentPosition();
            // Mirrors the last control point about the current point: (8, 6) about (10, 10) gives
            // (12, 14). After anything but a cubic, the current point itself serves.
            const QPointF first = lastWasCubic ? 2 * current - lastControl : current;
            const auto second = point();
            const auto to = second ? point() : std::nullopt;
            if (!to)
                return std::nullopt;
            path.cubicTo(first, *second, *to);
            lastControl = *second;
            cubic = true;
            break;
        }
        case u'A': {
            const auto rx = reader.number();
            const auto ry = rx ? reader.number() : std::nullopt;
            const auto rotation = ry ? reader.number() : std::nullopt;
            const auto largeArc = rotation ? reader.flag() : std::nullopt;
            const auto sweep = largeArc ? reader.flag() : std::nullopt;
            const auto to = sweep ? point() : std::nullopt;
            if (!to)
                return std::nullopt;
            arcTo(path, *rx, *ry, *rotation, *largeArc, *sweep, *to);
            break;
        }
        case u'Z':
            // Back at the sub-path's start, where a relative command after it begins.
            path.closeSubpath();
            break;
        default:
            return std::nullopt;
        }
        // Set after the switch, so "S" sees the command before it and not itself.
        lastWasCubic = cubic;
    }
    return path;
}

} // namespace travaline
