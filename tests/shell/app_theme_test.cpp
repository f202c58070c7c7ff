/*
 * Checks the colours and sizes appTheme returns for the two brightnesses, and how ThemePalette
 * moves from one theme to another. The contrast tests turn pairs of scheme colours into luminance
 * with the helpers here, blending in a tint where a view draws one, and compare the result with a
 * minimum. The palette tests call fadeTo and watch the signals: the change lands at once unless a
 * fade view is present and the duration is above zero. Otherwise it stays pending until
 * applyPending, a timeout or the loss of the view lets it in.
 */
#include "shell/app_theme.h"
#include "shell/theme_palette.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace travaline {
namespace {

// Relative luminance, to compare how light colours are.
double luminance(const QColor& colour) {
    // The weights go straight onto the gamma-encoded channels, so this is a rough lightness from 0
    // to 1. Grey 0x777777 gives about 0.47 here but about 0.18 in relativeLuminance, so the two
    // results must not be mixed.
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

TEST(AppTheme, FixedColoursOverTheGeneratedScheme) {
    const Theme light = appTheme(Brightness::Light);
    // QColor ignores the top byte of a plain RGB number and makes the colour opaque. Its equality
    // also compares alpha and colour model, so a translucent or HSV-stored role would fail even
    // with the same red, green and blue.
    EXPECT_EQ(light.colours.primary, QColor(0x1764D8));
    EXPECT_EQ(light.colours.secondary, QColor(0x098363));
    EXPECT_EQ(light.colours.surface, QColor(0xFFFFFF));
    EXPECT_EQ(light.colours.surfaceContainerLow, QColor(0xF3F6FA));
    EXPECT_EQ(light.colours.seed, QColor(0x1976E8));

    const Theme dark = appTheme(Brightness::Dark);
    EXPECT_EQ(dark.colours.primary, QColor(0x70C7FF));
    EXPECT_EQ(dark.colours.secondary, QColor(0x6DE0BB));
    EXPECT_EQ(dark.colours.surface, QColor(0x191D24));
    EXPECT_EQ(dark.colours.surfaceContainerLow, QColor(0x222832));
    // The seed is the same in both brightnesses, unlike the four roles above it.
    EXPECT_EQ(dark.colours.seed, QColor(0x1976E8));
}

TEST(AppTheme, DerivedRolesKeepTheSeedsHueAndReadOnTheirBackgrounds) {
    for (Brightness brightness : {Brightness::Light, Brightness::Dark}) {
        const ColourScheme s = appTheme(brightness).colours;
        const bool light = brightness == Brightness::Light;
        // The container roles are blue like the seed.
        const QColor container = s.primaryContainer.toHsv();
        // Hue is in degrees. For 0x1976E8, the seed expected above, it is about 213, which allows
        // 188 to 238. A grey container has hue -1 and fails. The plain difference does not wrap at
        // 360, which is fine for a blue far from that edge.
        EXPECT_NEAR(container.hsvHue(), QColor(kSeedColour).toHsv().hsvHue(), 25);
        // Text roles contrast with what they are drawn on.
        EXPECT_GT(std::abs(luminance(s.onSurface) - luminance(s.surface)), 0.6);
        EXPECT_GT(std::abs(luminance(s.onPrimaryContainer) - luminance(s.primaryContainer)), 0.4);
        EXPECT_GT(std::abs(luminance(s.onErrorContainer) - luminance(s.errorContainer)), 0.4);
        // Light schemes have light surfaces and dark ones dark surfaces.
        EXPECT_EQ(luminance(s.surfaceContainerHigh) > 0.5, light);
        // Comparing with the negated flag covers both cases in one line: dark text in the light
        // scheme, light text in the dark one.
        EXPECT_EQ(luminance(s.onSurface) > 0.5, !light);
        // Errors are red.
        EXPECT_GT(s.error.redF(), s.error.blueF());
    }
}

// WCAG 2 relative luminance of an opaque sRGB colour.
double relativeLuminance(const QColor& colour) {
    // Undoes the sRGB transfer curve for a channel from 0 to 1: a straight line near black, a
    // power curve above it. For example, 0x77 is 0.467 and becomes about 0.184.
    auto linear = [](double channel) {
        return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white gives 1, the range contrastRatio builds
    // on. Alpha is not read, hence the need for opaque input.
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter and the
    // result is never below 1. The 0.05 also keeps the divisor above zero for black: 1.05 / 0.05 =
    // 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

// A translucent tint laid over an opaque background, as the views draw it.
QColor over(const QColor& tint, double opacity, const QColor& background) {
    // A weighted mean of the encoded channel values: at opacity 0.12, a top of 0 over a bottom of
    // 1 gives 0.88.
    auto channel = [opacity](double top, double bottom) {
        return static_cast<float>(top * opacity + bottom * (1 - opacity));
    };
    // No alpha is passed, so the result is opaque and can go straight into contrastRatio.
    return QColor::fromRgbF(channel(tint.redF(), background.redF()),
                            channel(tint.greenF(), background.greenF()),
                            channel(tint.blueF(), background.blueF()));
}

// Every colour the views draw on a background, against that background: 4.5:1 for text and
// 3:1 for icons, shapes and the focus ring (WCAG 1.4.3 and 1.4.11). Disabled controls, drawn
// at 38 % of the text colour, are exempt from both, as WCAG allows.
TEST(AppTheme, EveryTextAndMarkStandsOutFromWhatItIsDrawnOn) {
    constexpr double kText = 4.5;
    constexpr double kMark = 3.0;
    // The colours are held as pointers to members, so one table serves both schemes: the same row
    // reads its ink and ground from whichever scheme is being checked.
    struct Pair {
        const char* where;
        QColor ColourScheme::*ink;
        QColor ColourScheme::*ground;
        double minimum;
        double tint = 0; // the primary at this opacity over `ground`, as the selected section
    };
    using S = ColourScheme;
    // Some pairs appear twice, once as text and once as a mark. Primary on surface has to pass
    // both 4.5 and 3, and the separate rows let a failure name the use that broke.
    const std::vector<Pair> pairs{
        {"body text on the page", &S::onSurface, &S::surface, kText},
        {"labels in the sidebar and notification rows", &S::onSurface, &S::surfaceContainerLow,
         kText},
        {"muted text on the page", &S::onSurfaceVariant, &S::surface, kText},
        {"version and second lines of rows", &S::onSurfaceVariant, &S::surfaceContainerLow, kText},
        {"dialog text", &S::onSurface, &S::surfaceContainerLow, kText},
        {"language list", &S::onSurface, &S::surfaceContainerHigh, kText},
        {"text and outlined buttons, links", &S::primary, &S::surface, kText},
        {"support link in the sidebar, dialog answers", &S::primary, &S::surfaceContainerLow,
         kText},
        {"selected section's label", &S::onPrimaryContainer, &S::surfaceContainerLow, kText, 0.12},
        {"filled buttons, connect button", &S::onPrimary, &S::primary, kText},
        {"connect button while connected", &S::onSecondary, &S::secondary, kText},
        {"chosen segment", &S::onSecondaryContainer, &S::secondaryContainer, kText},
        {"badge counts", &S::onError, &S::error, kText},
        {"error banner", &S::onErrorContainer, &S::errorContainer, kText},
        {"transient message", &S::onInverseSurface, &S::inverseSurface, kText},
        {"focus ring on the page", &S::primary, &S::surface, kMark},
        {"focus ring in the sidebar and dialogs", &S::primary, &S::surfaceContainerLow, kMark},
        {"focus ring in the language list", &S::primary, &S::surfaceContainerHigh, kMark},
        {"selected section's icon", &S::primary, &S::surfaceContainerLow, kMark, 0.12},
        {"connect button on the page", &S::secondary, &S::surface, kMark},
        {"banner icon", &S::error, &S::errorContainer, kMark},
        {"unread dot", &S::seed, &S::surfaceContainerLow, kMark},
        {"outlines of buttons and segments", &S::outline, &S::surface, kMark},
    };
    for (Brightness brightness : {Brightness::Light, Brightness::Dark}) {
        const ColourScheme s = appTheme(brightness).colours;
        for (const Pair& pair : pairs) {
            // For the selected section in the light scheme, primary 0x1764D8 at 0.12 over 0xF3F6FA
            // gives a ground of about 0xD9E4F6, darker than the plain sidebar, so dark ink has
            // less contrast to spare there.
            const QColor ground =
                pair.tint > 0 ? over(s.primary, pair.tint, s.*pair.ground) : s.*pair.ground;
            EXPECT_GE(contrastRatio(s.*pair.ink, ground), pair.minimum)
                << pair.where << (brightness == Brightness::Light ? " (light): " : " (dark): ")
                << (s.*pair.ink).name().toStdString() << " on " << ground.name().toStdString();
        }
    }
}

TEST(AppTheme, ContrastRatioFollowsWcag) {
    // Black on white and a colour on itself are the two ends of the scale, so these lines catch a
    // wrong offset or a swapped division.
    EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    // A pair just below the line for text: #777777 on white is 4.48:1.
    EXPECT_NEAR(contrastRatio(QColor(0x777777), Qt::white), 4.48, 0.01);
}

TEST(AppTheme, MetricsOfButtonsAndType) {
    const ThemeMetrics metrics = appTheme(Brightness::Dark).metrics;
    EXPECT_EQ(metrics.buttonMinimumWidth, 120);
    EXPECT_EQ(metrics.buttonMinimumHeight, 46);
    EXPECT_EQ(metrics.buttonCornerRadius, 8);
    EXPECT_EQ(metrics.headlinePixelSize, 26);
    EXPECT_EQ(metrics.headlineWeight, 600);
    EXPECT_EQ(metrics.titlePixelSize, 21);
    EXPECT_EQ(metrics.titleWeight, 600);
    // The design's other sizes, read as logical pixels like the two above.
    EXPECT_EQ(metrics.metricValuePixelSize, 22);
    EXPECT_EQ(metrics.metricValueWeight, 600);
    EXPECT_EQ(metrics.brandPixelSize, 17);
    EXPECT_EQ(metrics.labelPixelSize, 13);
    EXPECT_EQ(metrics.captionPixelSize, 12);
    EXPECT_EQ(metrics.connectIconSize, 56);
    EXPECT_EQ(metrics.metricIconSize, 21);
}

TEST(AppTheme, TypeScaleKeepsItsOrder) {
    const ThemeMetrics m = appTheme(Brightness::Light).metrics;
    // Body and badge sizes have no fixed value in the test above; they are held only by their
    // place in this list. The comparison is strict, so two equal sizes fail.
    const int descending[] = {m.headlinePixelSize, m.metricValuePixelSize, m.titlePixelSize,
                              m.brandPixelSize,    m.bodyPixelSize,        m.labelPixelSize,
                              m.captionPixelSize,  m.badgePixelSize};
    for (std::size_t i = 1; i < std::size(descending); ++i)
        EXPECT_GT(descending[i - 1], descending[i]) << "step " << i;
}

TEST(ThemePalette, WithoutAFadeViewAChangeAppliesAtOnce) {
    const Theme light = appTheme(Brightness::Light);
    const Theme dark = appTheme(Brightness::Dark);
    // The fade lasts 200 ms, yet no view has announced itself through setFadeDrawn, and that alone
    // makes fadeTo apply the change before it returns.
    ThemePalette palette(light, std::chrono::milliseconds(200));
    QSignalSpy changed(&palette, &ThemePalette::changed);

    palette.fadeTo(dark);
    EXPECT_TRUE(palette.dark());
    EXPECT_EQ(palette.colours(), dark.colours);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(palette.changePending());
}

TEST(ThemePalette, AChangeWaitsForThePictureOfTheOldWindow) {
    const Theme light = appTheme(Brightness::Light);
    const Theme dark = appTheme(Brightness::Dark);
    ThemePalette palette(light, std::chrono::milliseconds(200));
    palette.setFadeDrawn(true);
    // A spy counts only what is emitted after it is made, so both must exist before fadeTo.
    QSignalSpy wanted(&palette, &ThemePalette::pictureWanted);
    QSignalSpy changed(&palette, &ThemePalette::changed);

    palette.fadeTo(dark);
    // Until the picture is taken, the window keeps drawing the old theme.
    EXPECT_EQ(wanted.count(), 1);
    EXPECT_EQ(changed.count(), 0);
    EXPECT_FALSE(palette.dark());
    EXPECT_EQ(palette.colours(), light.colours);
    // target() already names the new theme while colours() and dark() still describe the old one.
    EXPECT_EQ(palette.target().brightness, Brightness::Dark);

    // Returns whether a change was waiting, and lets it in before returning.
    EXPECT_TRUE(palette.applyPending());
    EXPECT_TRUE(palette.dark());
    EXPECT_EQ(palette.colours(), dark.colours);
    EXPECT_EQ(changed.count(), 1);
    // A second picture (of a change that came in already) lets nothing in.
    EXPECT_FALSE(palette.applyPending());
    EXPECT_EQ(changed.count(), 1);
}

TEST(ThemePalette, ChangesFollowingEachOtherEndAtTheLast) {
    ThemePalette palette(appTheme(Brightness::Light), std::chrono::milliseconds(200));
    palette.setFadeDrawn(true);
    palette.fadeTo(appTheme(Brightness::Dark));
    // Replaces the waiting change instead of queueing behind it. Going back to the theme on screen
    // still counts as pending, so applyPending returns true once and then nothing is left.
    palette.fadeTo(appTheme(Brightness::Light));
    EXPECT_TRUE(palette.applyPending());
    EXPECT_FALSE(palette.dark());
    EXPECT_FALSE(palette.changePending());
}

TEST(ThemePalette, AChangeWithoutAPictureStillArrives) {
    // A hidden or minimised window draws nothing, so no picture comes.
    ThemePalette palette(appTheme(Brightness::Light), std::chrono::milliseconds(200));
    palette.setFadeDrawn(true);
    palette.fadeTo(appTheme(Brightness::Dark));
    EXPECT_FALSE(palette.dark());
    // Nobody calls applyPending here: the palette has to let the change in by itself while the
    // event loop runs, within two seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return palette.dark(); }, 2000));
    EXPECT_FALSE(palette.changePending());

    // The view going away lets a waiting change in at once.
    palette.fadeTo(appTheme(Brightness::Light));
    // The next check runs without the event loop, so the waiting change must land inside this
    // call.
    palette.setFadeDrawn(false);
    EXPECT_FALSE(palette.dark());
}

TEST(ThemePalette, ANoFadeSettingAppliesAtOnceEvenWithTheView) {
    // With a duration of zero no picture is asked for or awaited, even though a view is present.
    ThemePalette palette(appTheme(Brightness::Light), std::chrono::milliseconds(0));
    palette.setFadeDrawn(true);
    palette.fadeTo(appTheme(Brightness::Dark));
    EXPECT_TRUE(palette.dark());
}

} // namespace
} // namespace travaline
