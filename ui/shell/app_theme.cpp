/*
 * Builds the colours of a brightness in two passes. The seed colour yields six tonal palettes, and
 * each generated role takes one tone from one of them, picked by brightness. appTheme then
 * replaces four of the roles with fixed colours and adds the default metrics. No state is kept, so
 * the same brightness gives the same theme.
 */
#include "shell/app_theme.h"

#include "shell/tonal_palette.h"

#include <algorithm>

namespace travaline {

namespace {

// Material's chroma choices for the palettes a scheme is built from.
struct Palettes {
    TonalPalette primary;
    TonalPalette secondary;
    TonalPalette tertiary;
    TonalPalette neutral;
    TonalPalette neutralVariant;
    TonalPalette error;
};

// The palettes other than error follow the seed's hue. The primary keeps the seed's chroma but at
// least 48: a chroma of 30 is raised to 48, one of 60 stays.
Palettes palettesFrom(const QColor& seed) {
    const double hue = TonalPalette::hueOf(seed);
    const double chroma = TonalPalette::chromaOf(seed);
    return {
        TonalPalette(hue, std::max(chroma, 48.0)),
        TonalPalette(hue, 16),
        TonalPalette(hue + 60, 24),
        TonalPalette(hue, 4),
        TonalPalette(hue, 8),
        TonalPalette(30, 80), // a red that reads as an error on any brand colour
    };
}

// Tones of the roles, light then dark, as in Material's baseline schemes.
struct RoleTones {
    double light;
    double dark;
    double pick(Brightness brightness) const {
        return brightness == Brightness::Light ? light : dark;
    }
};

// A pair such as {40, 80} means tone 40 in light and 80 in dark. Its "on" role takes {100, 20}, so
// text stays 60 tones from its ground in both. Changing one pair means checking its partner.
ColourScheme generatedScheme(const QColor& seed, Brightness b) {
    const Palettes p = palettesFrom(seed);
    auto tone = [b](const TonalPalette& palette, RoleTones tones) {
        return palette.tone(tones.pick(b));
    };
    ColourScheme s;
    s.seed = seed;
    s.primary = tone(p.primary, {40, 80});
    s.onPrimary = tone(p.primary, {100, 20});
    s.primaryContainer = tone(p.primary, {90, 30});
    s.onPrimaryContainer = tone(p.primary, {10, 90});
    s.secondary = tone(p.secondary, {40, 80});
    s.onSecondary = tone(p.secondary, {100, 20});
    s.secondaryContainer = tone(p.secondary, {90, 30});
    s.onSecondaryContainer = tone(p.secondary, {10, 90});
    s.tertiary = tone(p.tertiary, {40, 80});
    s.onTertiary = tone(p.tertiary, {100, 20});
    s.tertiaryContainer = tone(p.tertiary, {90, 30});
    s.onTertiaryContainer = tone(p.tertiary, {10, 90});
    s.error = tone(p.error, {40, 80});
    s.onError = tone(p.error, {100, 20});
    s.errorContainer = tone(p.error, {90, 30});
    s.onErrorContainer = tone(p.error, {10, 90});
    s.surface = tone(p.neutral, {98, 6});
    s.onSurface = tone(p.neutral, {10, 90});
    s.surfaceVariant = tone(p.neutralVariant, {90, 30});
    s.onSurfaceVariant = tone(p.neutralVariant, {30, 80});
    s.surfaceContainerLowest = tone(p.neutral, {100, 4});
    s.surfaceContainerLow = tone(p.neutral, {96, 10});
    s.surfaceContainer = tone(p.neutral, {94, 12});
    s.surfaceContainerHigh = tone(p.neutral, {92, 17});
    s.surfaceContainerHighest = tone(p.neutral, {90, 22});
    s.outline = tone(p.neutralVariant, {50, 60});
    s.outlineVariant = tone(p.neutralVariant, {80, 30});
    // The inverse roles turn the brightness round: a dark ground at 20 in light, a light one at 90
    // in dark.
    s.inverseSurface = tone(p.neutral, {20, 90});
    s.onInverseSurface = tone(p.neutral, {95, 20});
    s.inversePrimary = tone(p.primary, {80, 40});
    s.shadow = QColor(Qt::black);
    s.scrim = QColor(Qt::black);
    return s;
}

} // namespace

Theme appTheme(Brightness brightness) {
    ColourScheme colours = generatedScheme(QColor(kSeedColour), brightness);
    const bool light = brightness == Brightness::Light;
    // These must come after the generation, which would overwrite them. The matching "on" roles
    // and the other containers keep their generated tones, so a new colour here has to remain
    // readable against those. QColor takes the six-digit values as opaque.
    colours.primary = QColor(light ? 0x1764D8 : 0x70C7FF);
    colours.secondary = QColor(light ? 0x098363 : 0x6DE0BB);
    colours.surface = QColor(light ? 0xFFFFFF : 0x191D24);
    colours.surfaceContainerLow = QColor(light ? 0xF3F6FA : 0x222832);
    return {brightness, colours, ThemeMetrics{}};
}

} // namespace travaline
