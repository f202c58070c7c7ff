/*
 * Keeps the icons as a table of SVG path data and hands them out by name as painter paths. The
 * first lookup parses the whole table into one static hash, which later calls share. Parts with
 * the same name gather there in table order, the order they are drawn in. Whether an icon is
 * directional comes from a separate short list, so that question needs no parsing.
 */
#include "glyph_shapes.h"

#include "svg_path_data.h"

#include <QHash>

#include <algorithm>
#include <string_view>

namespace travaline {
namespace {

// Both views point at string literals, which live as long as the program; toQString depends on
// that.
struct GlyphPart {
    std::u16string_view glyph;
    std::u16string_view pathData; // SVG path data
    GlyphPaint paint;
};

// Each icon is one or more parts, in drawing order.
constexpr GlyphPart kParts[] = {
    {u"tunnel", u"M3 19V11a9 9 0 0 1 18 0v8", GlyphPaint::Stroke},
    {u"tunnel", u"M8 19v-7a4 4 0 0 1 8 0v7", GlyphPaint::Stroke},
    {u"tunnel", u"M2 19h20", GlyphPaint::Stroke},
    {u"proxy", u"M5 3h14v7H5Z M7.5 5.6h2v2h-2Z", GlyphPaint::FillEvenOdd},
    {u"proxy", u"M5 14h14v7H5Z M7.5 16.6h2v2h-2Z", GlyphPaint::FillEvenOdd},
    {u"proxy", u"M12 10v4", GlyphPaint::Stroke},
    {u"response", u"M3.5 17a8.5 8.5 0 1 1 17 0", GlyphPaint::Stroke},
    {u"response", u"M12 17l4.2-5.6", GlyphPaint::Stroke},
    {u"response", u"M12 15.4a1.6 1.6 0 1 1 0 3.2a1.6 1.6 0 1 1 0-3.2Z", GlyphPaint::Fill},
    {u"duration", u"M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", GlyphPaint::Stroke},
    {u"duration", u"M12 7v5.2l3.4 2.2", GlyphPaint::Stroke},
    {u"login", u"M13 4h5.5a1.5 1.5 0 0 1 1.5 1.5v13a1.5 1.5 0 0 1-1.5 1.5H13", GlyphPaint::Stroke},
    {u"login", u"M3.5 12H15M11 8l4 4l-4 4", GlyphPaint::Stroke},
    {u"logout", u"M11 4H5.5A1.5 1.5 0 0 0 4 5.5v13A1.5 1.5 0 0 0 5.5 20H11", GlyphPaint::Stroke},
    {u"logout", u"M9 12h11.5M16.5 8l4 4l-4 4", GlyphPaint::Stroke},
    {u"copy", u"M9 8h10.5v12.5H9Z", GlyphPaint::Stroke},
    {u"copy", u"M15 5V3.5H4.5V16H6", GlyphPaint::Stroke},
    {u"billing", u"M3 6h18v12H3Z", GlyphPaint::Stroke},
    {u"billing", u"M3 10h18", GlyphPaint::Stroke},
    {u"billing", u"M6.5 14.5h4", GlyphPaint::Stroke},
    {u"licenses", u"M6 3h8.5L19 7.5V21H6Z", GlyphPaint::Stroke},
    {u"licenses", u"M9 11h7M9 14.5h7M9 18h4.5", GlyphPaint::Stroke},
    {u"back", u"M20 12H5M11 6l-6 6l6 6", GlyphPaint::Stroke},
    {u"expand", u"M6 9.5l6 6l6-6", GlyphPaint::Stroke},
    {u"connect", u"M12 3v8", GlyphPaint::Stroke},
    {u"connect", u"M7.4 6.4A7.5 7.5 0 1 0 16.6 6.4", GlyphPaint::Stroke},
    {u"account", u"M12 3.5a4.2 4.2 0 1 1 0 8.4a4.2 4.2 0 1 1 0-8.4Z", GlyphPaint::Fill},
    {u"account", u"M3.8 20.5c0-4.2 3.7-6.6 8.2-6.6s8.2 2.4 8.2 6.6v0.5H3.8Z", GlyphPaint::Fill},
    {u"notifications",
     u"M12 2.8c-3.4 0-6 2.7-6 6.1v4.3l-1.9 3v1.3h15.8v-1.3l-1.9-3V8.9c0-3.4-2.6-6.1-6-6.1Z",
     GlyphPaint::Fill},
    {u"notifications", u"M9.4 19h5.2a2.6 2.6 0 0 1-5.2 0Z", GlyphPaint::Fill},
    {u"settings",
     u"M19.38 10.20 L22.04 10.21 L22.04 13.79 L19.38 13.80 L18.49 15.95 L20.37 17.83 L17.83 20.37 "
     u"L15.95 18.49 L13.80 19.38 L13.79 22.04 L10.21 22.04 L10.20 19.38 L8.05 18.49 L6.17 20.37 "
     u"L3.63 17.83 L5.51 15.95 L4.62 13.80 L1.96 13.79 L1.96 10.21 L4.62 10.20 L5.51 8.05 L3.63 "
     u"6.17 L6.17 3.63 L8.05 5.51 L10.20 4.62 L10.21 1.96 L13.79 1.96 L13.80 4.62 L15.95 5.51 "
     u"L17.83 3.63 L20.37 6.17 L18.49 8.05Z M12 8.6a3.4 3.4 0 1 1 0 6.8a3.4 3.4 0 1 1 0-6.8Z",
     GlyphPaint::FillEvenOdd},
    {u"support", u"M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", GlyphPaint::Stroke},
    {u"support", u"M9.4 9.6a2.6 2.6 0 1 1 3.7 2.4c-0.7 0.3-1.1 0.9-1.1 1.7v0.4",
     GlyphPaint::Stroke},
    {u"support", u"M12 16.1a1.2 1.2 0 1 1 0 2.4a1.2 1.2 0 1 1 0-2.4Z", GlyphPaint::Fill},
    {u"light", u"M12 7.5a4.5 4.5 0 1 1 0 9a4.5 4.5 0 1 1 0-9Z", GlyphPaint::Fill},
    {u"light",
     u"M12 2v2.2M12 19.8V22M2 12h2.2M19.8 12H22M4.9 4.9l1.6 1.6M17.5 17.5l1.6 1.6M4.9 "
     u"19.1l1.6-1.6M17.5 6.5l1.6-1.6",
     GlyphPaint::Stroke},
    {u"dark", u"M20.5 14.6A8.6 8.6 0 0 1 9.4 3.5a8.6 8.6 0 1 0 11.1 11.1Z", GlyphPaint::Fill},
    {u"system", u"M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", GlyphPaint::Stroke},
    {u"system", u"M12 3a9 9 0 0 1 0 18Z", GlyphPaint::Fill},
    {u"error",
     u"M12 2a10 10 0 1 1 0 20a10 10 0 1 1 0-20Z M10.9 6.5h2.2v7.5h-2.2Z M10.9 15.8h2.2v2.2h-2.2Z",
     GlyphPaint::FillEvenOdd},
    {u"check", u"M4.5 12.5l5 5L19.5 7", GlyphPaint::Stroke},
    {u"update", u"M12 3.5v10.5", GlyphPaint::Stroke},
    {u"update", u"M7.5 9.5l4.5 4.5l4.5-4.5", GlyphPaint::Stroke},
    {u"update", u"M4 15.5v3a1.5 1.5 0 0 0 1.5 1.5h13a1.5 1.5 0 0 0 1.5-1.5v-3", GlyphPaint::Stroke},
    {u"refresh", u"M19 12a7 7 0 1 1-2.1-5", GlyphPaint::Stroke},
    {u"refresh", u"M20.2 3.6v6.2h-6.2Z", GlyphPaint::Fill},
};

// Names here must be spelt as in kParts; a misspelt one would just never match.
constexpr std::u16string_view kDirectional[] = {u"back", u"login", u"logout"};

QString toQString(std::u16string_view text) {
    // fromRawData does not copy the characters, so the text must outlive the QString and its
    // copies, including the hash keys made from it. Pass only text with static lifetime, as the
    // tables here hold.
    return QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                qsizetype(text.size()));
}

QHash<QString, QList<GlyphShape>> parseAll() {
    QHash<QString, QList<GlyphShape>> shapes;
    for (const GlyphPart& part : kParts) {
        // The table is ours and the tests read every part; one that does not read stays
        // empty, which draws nothing rather than something wrong.
        QPainterPath path = parseSvgPathData(toQString(part.pathData)).value_or(QPainterPath());
        // The fill rule decides whether inner outlines become holes. In "proxy" the point (8.5,
        // 6.6) lies inside both the box and the small square: odd-even counts two crossings and
        // leaves it open, while the winding rule would fill it, as both outlines run the same way
        // round.
        path.setFillRule(part.paint == GlyphPaint::FillEvenOdd ? Qt::OddEvenFill : Qt::WindingFill);
        // The first part of a name creates its list and later ones are added behind it, so
        // "tunnel" ends up with three shapes. The path is copied here, so its fill rule must be
        // set before.
        shapes[toQString(part.glyph)].append({path, part.paint});
    }
    return shapes;
}

const QHash<QString, QList<GlyphShape>>& allShapes() {
    // C++ runs this initialisation once even if two threads arrive together, which matters because
    // Qt Quick may paint items on its render thread. Afterwards the hash is only read.
    static const QHash<QString, QList<GlyphShape>> shapes = parseAll();
    return shapes;
}

} // namespace

// The reference points into static data, so callers may keep it while the program runs. constFind
// adds nothing for an unknown name, which gets the shared empty list.
const QList<GlyphShape>& glyphShapes(const QString& name) {
    static const QList<GlyphShape> none;
    const auto& shapes = allShapes();
    const auto found = shapes.constFind(name);
    return found == shapes.constEnd() ? none : *found;
}

bool glyphIsDirectional(const QString& name) {
    return std::any_of(std::begin(kDirectional), std::end(kDirectional),
                       [&](std::u16string_view glyph) { return toQString(glyph) == name; });
}

QStringList glyphNames() {
    // Each name comes once, however many parts it has, but QHash gives the keys in no set order;
    // sort them where order matters.
    return allShapes().keys();
}

} // namespace travaline
