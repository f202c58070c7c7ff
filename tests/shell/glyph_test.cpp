// The icons: the SVG path reader they are written in, the table of icons, and their painting.
#include "glyphs/glyph_item.h"
#include "glyphs/glyph_shapes.h"
#include "glyphs/svg_path_data.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace travaline {
namespace {

std::vector<QPointF> pointsOf(const QPainterPath& path) {
    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(path.elementCount()));
    for (int index = 0; index < path.elementCount(); ++index)
        points.emplace_back(path.elementAt(index));
    return points;
}

TEST(SvgPathData, ReadsEachCommandInBothForms) {
    struct Case {
        const char* data;
        std::vector<QPointF> points; // every element's point, control points included
    };
    const Case cases[] = {
        {"M3 19V11h4L1 2", {{3, 19}, {3, 11}, {7, 11}, {1, 2}}},
        // Pairs after a move are lines; relative commands start from the current point.
        {"m1 1 2 2l1-1v3H0", {{1, 1}, {3, 3}, {4, 2}, {4, 5}, {0, 5}}},
        // Compact numbers: a sign or a second point starts the next number; exponents.
        {"M.5.5L1.5-1.5l1e1 2E-1", {{0.5, 0.5}, {1.5, -1.5}, {11.5, -1.3}}},
        // After close, relative commands start at the sub-path's start.
        {"M2 2h4v4Zl1 1", {{2, 2}, {6, 2}, {6, 6}, {2, 2}, {2, 2}, {3, 3}}},
        // A smooth cubic reflects the last control point.
        {"M0 0C0 1 1 2 2 2S4 3 4 4", {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {4, 4}}},
        {"M0 0c0 1 1 2 2 2s2 1 2 2", {{0, 0}, {0, 1}, {1, 2}, {2, 2}, {3, 2}, {4, 3}, {4, 4}}},
    };
    for (const Case& test : cases) {
        const auto path = parseSvgPathData(QString::fromLatin1(test.data));
        ASSERT_TRUE(path) << test.data;
        const std::vector<QPointF> points = pointsOf(*path);
        ASSERT_EQ(points.size(), test.points.size()) << test.data;
        for (std::size_t index = 0; index < points.size(); ++index) {
            EXPECT_NEAR(points[index].x(), test.points[index].x(), 1e-9)
                << test.data << " #" << index;
            EXPECT_NEAR(points[index].y(), test.points[index].y(), 1e-9)
                << test.data << " #" << index;
        }
    }
}

TEST(SvgPathData, DrawsArcsWhereSvgPutsThem) {
    struct Case {
        const char* data;
        QRectF bounds;
    };
    const Case cases[] = {
        // Half circles from (0,12) to (24,12): sweep 1 goes up through (12,0), sweep 0 down.
        {"M0 12a12 12 0 0 1 24 0", {0, 0, 24, 12}},
        {"M0 12A12 12 0 0 0 24 12", {0, 12, 24, 12}},
        // A full circle as two arcs, flags touching the numbers around them.
        {"M12 3a9 9 0 1 1 0 18a9 9 0 1 1 0-18Z", {3, 3, 18, 18}},
        // Radii too small to reach the end grow until they do: a half circle of radius 5.
        {"M0 0A1 1 0 0 1 10 0", {0, -5, 10, 5}},
        // A large arc of a circle of radius 5 whose chord is shorter than the diameter.
        {"M0 0a5 5 0 1 1 6 0", {-2, -9, 10, 9}},
    };
    for (const Case& test : cases) {
        const auto path = parseSvgPathData(QString::fromLatin1(test.data));
        ASSERT_TRUE(path) << test.data;
        const QRectF bounds = path->boundingRect();
        EXPECT_NEAR(bounds.left(), test.bounds.left(), 0.05) << test.data;
        EXPECT_NEAR(bounds.top(), test.bounds.top(), 0.05) << test.data;
        EXPECT_NEAR(bounds.width(), test.bounds.width(), 0.05) << test.data;
        EXPECT_NEAR(bounds.height(), test.bounds.height(), 0.05) << test.data;
    }
}

TEST(SvgPathData, RefusesMalformedData) {
    for (const char* data : {"M1", "M1 2 X3", "3 4", "M1 2Z 3", "A1 1 0 2 0 1 1", "M1 2L3", "M- 1",
                             "M1 2a1 1 0 0", "M1 2C1 2 3 4"})
        EXPECT_FALSE(parseSvgPathData(QString::fromLatin1(data))) << data;
    const auto empty = parseSvgPathData(u" ");
    ASSERT_TRUE(empty);
    EXPECT_TRUE(empty->isEmpty());
}

TEST(GlyphShapes, EveryPartOfEveryIconReadsAndStaysOnItsGrid) {
    const QStringList names = glyphNames();
    ASSERT_GE(names.size(), 20);
    for (const QString& name : names) {
        const QList<GlyphShape>& shapes = glyphShapes(name);
        ASSERT_FALSE(shapes.isEmpty()) << name.toStdString();
        for (const GlyphShape& shape : shapes) {
            EXPECT_FALSE(shape.path.isEmpty()) << name.toStdString();
            // A stroke reaches one unit past its line.
            const QRectF grid =
                shape.paint == GlyphPaint::Stroke ? QRectF(1, 1, 22, 22) : QRectF(0, 0, 24, 24);
            // (Corner by corner: a rectangle does not contain a line, which has no area.)
            const QRectF bounds = shape.path.boundingRect();
            const QRectF tolerant = grid.adjusted(-0.01, -0.01, 0.01, 0.01);
            EXPECT_TRUE(tolerant.contains(bounds.topLeft()) &&
                        tolerant.contains(bounds.bottomRight()))
                << name.toStdString();
        }
    }
    EXPECT_TRUE(glyphShapes(QStringLiteral("no-such-icon")).isEmpty());
    EXPECT_TRUE(glyphIsDirectional(QStringLiteral("back")));
    EXPECT_FALSE(glyphIsDirectional(QStringLiteral("refresh")));
}

QImage painted(const QString& name, bool mirrored) {
    GlyphItem item;
    item.setName(name);
    item.setColor(QColor(200, 0, 0));
    item.setMirrored(mirrored);
    item.setSize(QSizeF(48, 48));
    QImage image(48, 48, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    painter.end();
    return image;
}

TEST(GlyphItem, PaintsTheIconInItsColourAndMirrorsIt) {
    const QImage plain = painted(QStringLiteral("back"), false);
    int covered = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QColor pixel = plain.pixelColor(x, y);
            if (pixel.alpha() == 0)
                continue;
            ++covered;
            EXPECT_EQ(pixel.green(), 0);
            EXPECT_EQ(pixel.blue(), 0);
        }
    }
    EXPECT_GT(covered, 100);
    EXPECT_NE(plain, plain.mirrored(true, false)) << "the arrow points one way";
    // Mirrored, the same pixels flipped; antialiasing may round an edge pixel differently.
    const QImage flipped = plain.mirrored(true, false);
    const QImage mirrored = painted(QStringLiteral("back"), true);
    int largestDifference = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x)
            largestDifference = std::max(largestDifference, std::abs(qAlpha(mirrored.pixel(x, y)) -
                                                                     qAlpha(flipped.pixel(x, y))));
    }
    EXPECT_LE(largestDifference, 8);

    const QImage unknown = painted(QStringLiteral("no-such-icon"), false);
    QImage clear(unknown.size(), unknown.format());
    clear.fill(Qt::transparent);
    EXPECT_EQ(unknown, clear);
}

} // namespace
} // namespace travaline

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
