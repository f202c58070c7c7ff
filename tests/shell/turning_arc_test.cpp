// The busy spinner's arc: where it stands over time, how the window draws it, and its own clock.
#include "spinner/arc_frames.h"
#include "spinner/turning_arc.h"

#include <QImage>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace travaline {
namespace {

constexpr int kSide = 72;
constexpr int kStroke = 6;
// The middle of the ring.
constexpr double kMiddle = (kSide - kStroke) / 2.0;
const QColor kInk(0x12, 0x34, 0x56);

TEST(TurningArc, StepsFollowTheClockToTheNearestStep) {
    using arc_frames::kStepMs;
    using arc_frames::kTurnMs;
    const struct {
        int elapsedMs;
        int step;
    } cases[] = {
        {0, 0},
        {kStepMs / 2 - 1, 0}, // a step timer that fires early or late lands on its step
        {kStepMs / 2 + 1, 1},
        {kStepMs - 3, 1},
        {kStepMs + 3, 1},
        {12 * kStepMs, 12},
        {kTurnMs - 1, 0}, // the turn starts again
        {kTurnMs + 5 * kStepMs, 5},
        {1000 * kTurnMs + 39 * kStepMs, 39},
    };
    for (const auto& turn : cases)
        EXPECT_EQ(arc_frames::stepAfter(turn.elapsedMs), turn.step) << turn.elapsedMs;
    EXPECT_DOUBLE_EQ(arc_frames::angleOf(10), 90);
}

// The arc as a window draws it, on white.
class TurningArcOnScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite() { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }

    void SetUp() override {
        window = std::make_unique<QQuickWindow>();
        window->setColor(Qt::white);
        window->resize(kSide, kSide);
        arc.setParentItem(window->contentItem());
        arc.setSize(QSizeF(kSide, kSide));
        arc.setColor(kInk);
        arc.setStroke(kStroke);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    QImage drawn() { return window->grabWindow().convertToFormat(QImage::Format_RGB32); }

    // The pixel at a distance from the centre and a clock position, in degrees clockwise from
    // twelve.
    static QRgb at(const QImage& image, double clockwise, double radius = kMiddle) {
        const double radians = clockwise * std::numbers::pi / 180;
        return image.pixel(static_cast<int>(kSide / 2.0 + radius * std::sin(radians)),
                           static_cast<int>(kSide / 2.0 - radius * std::cos(radians)));
    }

    std::unique_ptr<QQuickWindow> window;
    TurningArc arc;
};

// A quarter of the ring, from nine to twelve o'clock at rest, turned clockwise by its step. The
// steps past the first quarter are drawn from the first quarter's pictures turned whole quarters.
TEST_F(TurningArcOnScreen, StandsWhereItsStepSaysInEveryQuarter) {
    const QRgb ink = kInk.rgb();
    const QRgb paper = qRgb(255, 255, 255);
    const struct {
        int step;
        double middleOfTheArc;
    } cases[] = {{0, 315}, {5, 0}, {15, 90}, {20, 135}, {25, 180}, {35, 270}, {39, 306}};
    for (const auto& turned : cases) {
        arc.turnTo(static_cast<qint64>(turned.step) * arc_frames::kStepMs);
        ASSERT_EQ(arc.step(), turned.step);
        const QImage image = drawn();
        EXPECT_EQ(at(image, turned.middleOfTheArc), ink) << "step " << turned.step;
        for (const double away : {90.0, 180.0, 270.0})
            EXPECT_EQ(at(image, turned.middleOfTheArc + away), paper)
                << "step " << turned.step << ", " << away;
        EXPECT_EQ(image.pixel(kSide / 2, kSide / 2), paper);
    }
}

// A theme's new ink or a new width shows at once, in every picture, not the ones painted before.
TEST_F(TurningArcOnScreen, NewInkAndWidthShowAtOnce) {
    for (int step = 0; step < arc_frames::kStepsPerTurn; ++step) {
        arc.turnTo(static_cast<qint64>(step) * arc_frames::kStepMs);
        drawn();
    }
    const QColor newInk(0xc0, 0x10, 0x20);
    arc.setColor(newInk);
    arc.turnTo(0);
    EXPECT_EQ(at(drawn(), 315), newInk.rgb());
    arc.turnTo(qint64{25} * arc_frames::kStepMs);
    EXPECT_EQ(at(drawn(), 180), newInk.rgb());

    arc.setStroke(2 * kStroke);
    EXPECT_EQ(at(drawn(), 180, kSide / 2.0 - 11), newInk.rgb())
        << "inside the thinner ring's inner edge";
}

TEST(TurningArc, TurnsOnlyWhileAsked) {
    TurningArc arc;
    QSignalSpy turningChanges(&arc, &TurningArc::turningChanged);
    arc.setTurning(true);
    arc.setTurning(true);
    EXPECT_TRUE(arc.turning());
    EXPECT_EQ(turningChanges.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return arc.step() > 0; }));

    arc.setTurning(false);
    EXPECT_FALSE(arc.turning());
    EXPECT_EQ(turningChanges.count(), 2);
    const int stopped = arc.step();
    QTest::qWait(3 * arc_frames::kStepMs);
    EXPECT_EQ(arc.step(), stopped);
}

} // namespace
} // namespace travaline
