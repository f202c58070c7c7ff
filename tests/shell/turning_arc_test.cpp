// The busy spinner's arc: where it stands over time, how it is painted, and its own clock.
#include "spinner/turning_arc.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace travaline {
namespace {

constexpr int kSide = 72;
// The middle of a ring 6 wide.
constexpr double kMiddle = (kSide - 6) / 2.0;

QImage painted(TurningArc& arc) {
    QImage image(kSide, kSide, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    arc.paint(&painter);
    painter.end();
    return image;
}

// The pixel at a distance from the centre and a clock position, in degrees clockwise from twelve.
QRgb at(const QImage& image, double clockwise, double radius) {
    const double radians = clockwise * std::numbers::pi / 180;
    return image.pixel(static_cast<int>(kSide / 2.0 + radius * std::sin(radians)),
                       static_cast<int>(kSide / 2.0 - radius * std::cos(radians)));
}

TEST(TurningArc, StandsWhereItsClockSays) {
    const struct {
        qint64 elapsedMs;
        qreal angle;
    } cases[] = {{0, 0}, {375, 90}, {750, 180}, {1125, 270}, {1500, 0}, {1875, 90}};
    for (const auto& turn : cases)
        EXPECT_DOUBLE_EQ(TurningArc::angleAfter(turn.elapsedMs), turn.angle) << turn.elapsedMs;
}

// A quarter of the ring in the ink, from twelve to nine o'clock at rest, the rest left clear;
// turned, the quarter moves clockwise.
TEST(TurningArc, PaintsAQuarterOfTheRingWhereItStands) {
    TurningArc arc;
    arc.setSize(QSizeF(kSide, kSide));
    arc.setColor(QColor(0x12, 0x34, 0x56));
    arc.setStroke(6);
    const QRgb ink = qRgb(0x12, 0x34, 0x56);

    const QImage atRest = painted(arc);
    EXPECT_EQ(at(atRest, 315, kMiddle), ink); // half past ten
    EXPECT_EQ(qAlpha(at(atRest, 45, kMiddle)), 0);
    EXPECT_EQ(qAlpha(at(atRest, 135, kMiddle)), 0);
    EXPECT_EQ(qAlpha(at(atRest, 225, kMiddle)), 0);
    EXPECT_EQ(qAlpha(atRest.pixel(kSide / 2, kSide / 2)), 0);

    arc.turnTo(375);
    const QImage turned = painted(arc);
    EXPECT_EQ(at(turned, 45, kMiddle), ink); // half past one
    EXPECT_EQ(qAlpha(at(turned, 315, kMiddle)), 0);
    EXPECT_EQ(qAlpha(at(turned, 135, kMiddle)), 0);

    // A new width is painted at once, not the outline worked out for the old one.
    arc.setStroke(2 * 6);
    const QImage wider = painted(arc);
    EXPECT_EQ(at(wider, 45, kSide / 2.0 - 11), ink) << "inside the thinner ring's inner edge";
}

TEST(TurningArc, TurnsOnlyWhileAsked) {
    TurningArc arc;
    QSignalSpy turningChanges(&arc, &TurningArc::turningChanged);
    arc.setTurning(true);
    arc.setTurning(true);
    EXPECT_TRUE(arc.turning());
    EXPECT_EQ(turningChanges.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return arc.angle() > 0; }));

    arc.setTurning(false);
    EXPECT_FALSE(arc.turning());
    EXPECT_EQ(turningChanges.count(), 2);
    const qreal stopped = arc.angle();
    QTest::qWait(3 * TurningArc::kStepMs);
    EXPECT_EQ(arc.angle(), stopped);
}

} // namespace
} // namespace travaline
