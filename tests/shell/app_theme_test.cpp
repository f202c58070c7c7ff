#include "shell/app_theme.h"
#include "shell/theme_palette.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace travaline {
namespace {

// Relative luminance, to compare how light colours are.
double luminance(const QColor& colour) {
    return 0.2126 * colour.redF() + 0.7152 * colour.greenF() + 0.0722 * colour.blueF();
}

TEST(AppTheme, FixedColoursOverTheGeneratedScheme) {
    const Theme light = appTheme(Brightness::Light);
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
    EXPECT_EQ(dark.colours.seed, QColor(0x1976E8));
}

TEST(AppTheme, DerivedRolesKeepTheSeedsHueAndReadOnTheirBackgrounds) {
    for (Brightness brightness : {Brightness::Light, Brightness::Dark}) {
        const ColourScheme s = appTheme(brightness).colours;
        const bool light = brightness == Brightness::Light;
        // The container roles are blue like the seed.
        const QColor container = s.primaryContainer.toHsv();
        EXPECT_NEAR(container.hsvHue(), QColor(kSeedColour).toHsv().hsvHue(), 25);
        // Text roles contrast with what they are drawn on.
        EXPECT_GT(std::abs(luminance(s.onSurface) - luminance(s.surface)), 0.6);
        EXPECT_GT(std::abs(luminance(s.onPrimaryContainer) - luminance(s.primaryContainer)), 0.4);
        EXPECT_GT(std::abs(luminance(s.onErrorContainer) - luminance(s.errorContainer)), 0.4);
        // Light schemes have light surfaces and dark ones dark surfaces.
        EXPECT_EQ(luminance(s.surfaceContainerHigh) > 0.5, light);
        EXPECT_EQ(luminance(s.onSurface) > 0.5, !light);
        // Errors are red.
        EXPECT_GT(s.error.redF(), s.error.blueF());
    }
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
}

TEST(ThemePalette, ChangesOfThemeCrossFade) {
    const Theme light = appTheme(Brightness::Light);
    const Theme dark = appTheme(Brightness::Dark);
    ThemePalette palette(light, std::chrono::milliseconds(200));
    EXPECT_EQ(palette.colours(), light.colours);

    palette.fadeTo(dark);
    // The brightness switches at once; the colours are still on their way.
    EXPECT_TRUE(palette.dark());
    EXPECT_TRUE(palette.fading());
    QTest::qWait(100);
    const QColor halfway = palette.surface();
    EXPECT_NE(halfway, light.colours.surface);
    EXPECT_NE(halfway, dark.colours.surface);

    EXPECT_TRUE(QTest::qWaitFor([&] { return !palette.fading(); }, 1000));
    EXPECT_EQ(palette.colours(), dark.colours);
}

TEST(ThemePalette, LerpEndsAtBothThemes) {
    const ColourScheme light = appTheme(Brightness::Light).colours;
    const ColourScheme dark = appTheme(Brightness::Dark).colours;
    EXPECT_EQ(lerp(light, dark, 0), light);
    EXPECT_EQ(lerp(light, dark, 1), dark);
}

} // namespace
} // namespace travaline
