#pragma once

#include "shell/app_theme.h"
#include "travaline_app_export.h"

#include <QObject>
#include <QVariantAnimation>

#include <chrono>

namespace travaline {

// The theme in force, as the views read it. A change of theme is a linear cross-fade: every
// colour moves from the old value to the new one over the fade time.
class TRAVALINE_APP_EXPORT ThemePalette : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(QColor seed READ seed NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor onPrimary READ onPrimary NOTIFY changed)
    Q_PROPERTY(QColor primaryContainer READ primaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onPrimaryContainer READ onPrimaryContainer NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary NOTIFY changed)
    Q_PROPERTY(QColor onSecondary READ onSecondary NOTIFY changed)
    Q_PROPERTY(QColor secondaryContainer READ secondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onSecondaryContainer READ onSecondaryContainer NOTIFY changed)
    Q_PROPERTY(QColor tertiary READ tertiary NOTIFY changed)
    Q_PROPERTY(QColor onTertiary READ onTertiary NOTIFY changed)
    Q_PROPERTY(QColor tertiaryContainer READ tertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor onTertiaryContainer READ onTertiaryContainer NOTIFY changed)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor onError READ onError NOTIFY changed)
    Q_PROPERTY(QColor errorContainer READ errorContainer NOTIFY changed)
    Q_PROPERTY(QColor onErrorContainer READ onErrorContainer NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor onSurface READ onSurface NOTIFY changed)
    Q_PROPERTY(QColor surfaceVariant READ surfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor onSurfaceVariant READ onSurfaceVariant NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLowest READ surfaceContainerLowest NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerLow READ surfaceContainerLow NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainer READ surfaceContainer NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHigh READ surfaceContainerHigh NOTIFY changed)
    Q_PROPERTY(QColor surfaceContainerHighest READ surfaceContainerHighest NOTIFY changed)
    Q_PROPERTY(QColor outline READ outline NOTIFY changed)
    Q_PROPERTY(QColor outlineVariant READ outlineVariant NOTIFY changed)
    Q_PROPERTY(QColor inverseSurface READ inverseSurface NOTIFY changed)
    Q_PROPERTY(QColor onInverseSurface READ onInverseSurface NOTIFY changed)
    Q_PROPERTY(QColor inversePrimary READ inversePrimary NOTIFY changed)
    Q_PROPERTY(QColor shadow READ shadow NOTIFY changed)
    Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
    Q_PROPERTY(int buttonMinimumWidth READ buttonMinimumWidth CONSTANT)
    Q_PROPERTY(int buttonMinimumHeight READ buttonMinimumHeight CONSTANT)
    Q_PROPERTY(int buttonCornerRadius READ buttonCornerRadius CONSTANT)
    Q_PROPERTY(int headlinePixelSize READ headlinePixelSize CONSTANT)
    Q_PROPERTY(int headlineWeight READ headlineWeight CONSTANT)
    Q_PROPERTY(int titlePixelSize READ titlePixelSize CONSTANT)
    Q_PROPERTY(int titleWeight READ titleWeight CONSTANT)

public:
    static constexpr std::chrono::milliseconds kFade{200};

    explicit ThemePalette(const Theme& initial, std::chrono::milliseconds fade = kFade,
                          QObject* parent = nullptr);

    // Starts the cross-fade to `theme`, from the colours shown right now.
    void fadeTo(const Theme& theme);
    const ColourScheme& colours() const { return shown; }
    const Theme& target() const { return theme; }
    bool fading() const { return animation.state() == QAbstractAnimation::Running; }

    // The brightness of the theme in force, which switches at once; only colours fade.
    bool dark() const { return theme.brightness == Brightness::Dark; }

    QColor seed() const { return shown.seed; }
    QColor primary() const { return shown.primary; }
    QColor onPrimary() const { return shown.onPrimary; }
    QColor primaryContainer() const { return shown.primaryContainer; }
    QColor onPrimaryContainer() const { return shown.onPrimaryContainer; }
    QColor secondary() const { return shown.secondary; }
    QColor onSecondary() const { return shown.onSecondary; }
    QColor secondaryContainer() const { return shown.secondaryContainer; }
    QColor onSecondaryContainer() const { return shown.onSecondaryContainer; }
    QColor tertiary() const { return shown.tertiary; }
    QColor onTertiary() const { return shown.onTertiary; }
    QColor tertiaryContainer() const { return shown.tertiaryContainer; }
    QColor onTertiaryContainer() const { return shown.onTertiaryContainer; }
    QColor error() const { return shown.error; }
    QColor onError() const { return shown.onError; }
    QColor errorContainer() const { return shown.errorContainer; }
    QColor onErrorContainer() const { return shown.onErrorContainer; }
    QColor surface() const { return shown.surface; }
    QColor onSurface() const { return shown.onSurface; }
    QColor surfaceVariant() const { return shown.surfaceVariant; }
    QColor onSurfaceVariant() const { return shown.onSurfaceVariant; }
    QColor surfaceContainerLowest() const { return shown.surfaceContainerLowest; }
    QColor surfaceContainerLow() const { return shown.surfaceContainerLow; }
    QColor surfaceContainer() const { return shown.surfaceContainer; }
    QColor surfaceContainerHigh() const { return shown.surfaceContainerHigh; }
    QColor surfaceContainerHighest() const { return shown.surfaceContainerHighest; }
    QColor outline() const { return shown.outline; }
    QColor outlineVariant() const { return shown.outlineVariant; }
    QColor inverseSurface() const { return shown.inverseSurface; }
    QColor onInverseSurface() const { return shown.onInverseSurface; }
    QColor inversePrimary() const { return shown.inversePrimary; }
    QColor shadow() const { return shown.shadow; }
    QColor scrim() const { return shown.scrim; }

    int buttonMinimumWidth() const { return theme.metrics.buttonMinimumWidth; }
    int buttonMinimumHeight() const { return theme.metrics.buttonMinimumHeight; }
    int buttonCornerRadius() const { return theme.metrics.buttonCornerRadius; }
    int headlinePixelSize() const { return theme.metrics.headlinePixelSize; }
    int headlineWeight() const { return theme.metrics.headlineWeight; }
    int titlePixelSize() const { return theme.metrics.titlePixelSize; }
    int titleWeight() const { return theme.metrics.titleWeight; }

signals:
    void changed();

private:
    Theme theme;
    ColourScheme from;
    ColourScheme shown;
    QVariantAnimation animation;
};

} // namespace travaline
