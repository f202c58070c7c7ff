#pragma once

#include "travaline_app_export.h"

#include <QColor>

namespace travaline {

enum class Brightness { Light, Dark };

// The colour roles of a scheme, in the Material naming. `seed` is the brand colour itself.
#define TRAVALINE_COLOUR_ROLES(X)                                                                  \
    X(seed)                                                                                        \
    X(primary)                                                                                     \
    X(onPrimary)                                                                                   \
    X(primaryContainer)                                                                            \
    X(onPrimaryContainer)                                                                          \
    X(secondary)                                                                                   \
    X(onSecondary)                                                                                 \
    X(secondaryContainer)                                                                          \
    X(onSecondaryContainer)                                                                        \
    X(tertiary)                                                                                    \
    X(onTertiary)                                                                                  \
    X(tertiaryContainer)                                                                           \
    X(onTertiaryContainer)                                                                         \
    X(error)                                                                                       \
    X(onError)                                                                                     \
    X(errorContainer)                                                                              \
    X(onErrorContainer)                                                                            \
    X(surface)                                                                                     \
    X(onSurface)                                                                                   \
    X(surfaceVariant)                                                                              \
    X(onSurfaceVariant)                                                                            \
    X(surfaceContainerLowest)                                                                      \
    X(surfaceContainerLow)                                                                         \
    X(surfaceContainer)                                                                            \
    X(surfaceContainerHigh)                                                                        \
    X(surfaceContainerHighest)                                                                     \
    X(outline)                                                                                     \
    X(outlineVariant)                                                                              \
    X(inverseSurface)                                                                              \
    X(onInverseSurface)                                                                            \
    X(inversePrimary)                                                                              \
    X(shadow)                                                                                      \
    X(scrim)

struct ColourScheme {
#define TRAVALINE_DECLARE_ROLE(name) QColor name;
    TRAVALINE_COLOUR_ROLES(TRAVALINE_DECLARE_ROLE)
#undef TRAVALINE_DECLARE_ROLE

    friend bool operator==(const ColourScheme&, const ColourScheme&) = default;
};

// Sizes and type of the controls, the same in both brightnesses. Every size of the design is
// read as logical pixels (a font's pixel size, an icon's side), so the scale keeps its order:
// the headline above the metric values, body text above the small labels.
struct ThemeMetrics {
    int buttonMinimumWidth = 120;
    int buttonMinimumHeight = 46;
    int buttonCornerRadius = 8;
    int headlinePixelSize = 26;
    int headlineWeight = 600;
    int metricValuePixelSize = 22;
    int metricValueWeight = 600;
    int titlePixelSize = 21;
    int titleWeight = 600;
    int dialogTitlePixelSize = 20;
    int brandPixelSize = 17; // the product name and version beside the logo, bold
    int bodyPixelSize = 14;
    int labelPixelSize = 13;   // metric labels, the connect phase, field labels, dates
    int captionPixelSize = 12; // the header's preview label
    int badgePixelSize = 11;
    int connectIconSize = 56;
    int metricIconSize = 21;
};

struct Theme {
    Brightness brightness;
    ColourScheme colours;
    ThemeMetrics metrics;
};

inline constexpr QRgb kSeedColour = 0x1976E8;

// The complete theme of a brightness: a scheme generated from the seed colour, with the
// product's own primary, secondary and surfaces put over it. The page background is `surface`.
TRAVALINE_APP_EXPORT Theme appTheme(Brightness brightness);

} // namespace travaline
