/*
 * Gives QML the colours and sizes of one theme and stages the move to the next. The getters read
 * `theme`, while a change that has to wait sits in `pending` and stays invisible to them. fadeTo
 * fills `pending` and either applies it directly or emits pictureWanted and starts `pictureWait`;
 * the view's call to applyPending, the timer or setFadeDrawn(false) then moves it into `theme` and
 * emits changed. The view has to set fadeDrawn before a change comes, or that change skips the
 * fade.
 */
#pragma once

#include "shell/app_theme.h"
#include "travaline_app_export.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

namespace travaline {

// The theme in force, as the views read it. A change of theme is a cross-fade of the whole
// window: the view that draws the fade takes a picture of the window as it stands, lets the new
// theme in underneath (`applyPending`) and fades the picture out over the fade time. So that the
// picture still shows the old theme, a change waits for that view while it is there
// (`fadeDrawn`); without it, or when no picture comes in time, the change applies at once.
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
    Q_PROPERTY(int metricValuePixelSize READ metricValuePixelSize CONSTANT)
    Q_PROPERTY(int metricValueWeight READ metricValueWeight CONSTANT)
    Q_PROPERTY(int dialogTitlePixelSize READ dialogTitlePixelSize CONSTANT)
    Q_PROPERTY(int brandPixelSize READ brandPixelSize CONSTANT)
    Q_PROPERTY(int bodyPixelSize READ bodyPixelSize CONSTANT)
    Q_PROPERTY(int labelPixelSize READ labelPixelSize CONSTANT)
    Q_PROPERTY(int captionPixelSize READ captionPixelSize CONSTANT)
    Q_PROPERTY(int badgePixelSize READ badgePixelSize CONSTANT)
    Q_PROPERTY(int connectIconSize READ connectIconSize CONSTANT)
    Q_PROPERTY(int metricIconSize READ metricIconSize CONSTANT)
    Q_PROPERTY(int fadeDuration READ fadeDuration CONSTANT)
    Q_PROPERTY(bool fadeDrawn READ fadeDrawn WRITE setFadeDrawn NOTIFY fadeDrawnChanged)

public:
    // The default fade time, which a caller can replace in the constructor. fadeDuration reports
    // the value in use, so a view should read that and not this constant.
    static constexpr std::chrono::milliseconds kFade{200};
    // How long a change waits for the picture of the old window; a window that is not drawn
    // (hidden, minimised) never sends one.
    static constexpr std::chrono::milliseconds kPictureWait{500};

    // Takes `initial` as the theme in force with no signal and no wait. A `fade` of zero or less
    // switches the waiting off: fadeTo then applies a change directly, even while a view draws the
    // fade.
    explicit ThemePalette(const Theme& initial, std::chrono::milliseconds fade = kFade,
                          QObject* parent = nullptr);

    // Changes to `next`: at once, or once the fade's view has its picture of the old window.
    void fadeTo(const Theme& next);
    // Lets the waiting change in; false when none waits (it came in already, or never asked).
    Q_INVOKABLE bool applyPending();
    // True from a fadeTo that has to wait until applyPending lets the change in. It is already
    // false when changed() is emitted.
    bool changePending() const { return pending.has_value(); }

    // The colours in force, not those of a waiting change. The reference points into `theme`, so
    // what it shows changes when the next theme is applied; copy it to compare old with new.
    const ColourScheme& colours() const { return theme.colours; }
    // The theme the palette is heading for: the waiting one if there is one, otherwise the one in
    // force. Copy the result to keep it, because a reference into `pending` dies when applyPending
    // clears it.
    const Theme& target() const { return pending ? *pending : theme; }

    // The theme in force, shown now.
    bool dark() const { return theme.brightness == Brightness::Dark; }

    // The colour getters below read `theme` at every call and share the one changed() signal, so a
    // single emission makes the bindings read the whole new scheme. During a wait they still give
    // the old colours, which the picture needs. A colour added here also needs its Q_PROPERTY line
    // with NOTIFY changed, or bindings to it stay on the old theme.
    QColor seed() const { return theme.colours.seed; }
    QColor primary() const { return theme.colours.primary; }
    QColor onPrimary() const { return theme.colours.onPrimary; }
    QColor primaryContainer() const { return theme.colours.primaryContainer; }
    QColor onPrimaryContainer() const { return theme.colours.onPrimaryContainer; }
    QColor secondary() const { return theme.colours.secondary; }
    QColor onSecondary() const { return theme.colours.onSecondary; }
    QColor secondaryContainer() const { return theme.colours.secondaryContainer; }
    QColor onSecondaryContainer() const { return theme.colours.onSecondaryContainer; }
    QColor tertiary() const { return theme.colours.tertiary; }
    QColor onTertiary() const { return theme.colours.onTertiary; }
    QColor tertiaryContainer() const { return theme.colours.tertiaryContainer; }
    QColor onTertiaryContainer() const { return theme.colours.onTertiaryContainer; }
    QColor error() const { return theme.colours.error; }
    QColor onError() const { return theme.colours.onError; }
    QColor errorContainer() const { return theme.colours.errorContainer; }
    QColor onErrorContainer() const { return theme.colours.onErrorContainer; }
    QColor surface() const { return theme.colours.surface; }
    QColor onSurface() const { return theme.colours.onSurface; }
    QColor surfaceVariant() const { return theme.colours.surfaceVariant; }
    QColor onSurfaceVariant() const { return theme.colours.onSurfaceVariant; }
    QColor surfaceContainerLowest() const { return theme.colours.surfaceContainerLowest; }
    QColor surfaceContainerLow() const { return theme.colours.surfaceContainerLow; }
    QColor surfaceContainer() const { return theme.colours.surfaceContainer; }
    QColor surfaceContainerHigh() const { return theme.colours.surfaceContainerHigh; }
    QColor surfaceContainerHighest() const { return theme.colours.surfaceContainerHighest; }
    QColor outline() const { return theme.colours.outline; }
    QColor outlineVariant() const { return theme.colours.outlineVariant; }
    QColor inverseSurface() const { return theme.colours.inverseSurface; }
    QColor onInverseSurface() const { return theme.colours.onInverseSurface; }
    QColor inversePrimary() const { return theme.colours.inversePrimary; }
    QColor shadow() const { return theme.colours.shadow; }
    QColor scrim() const { return theme.colours.scrim; }

    // The sizes below are declared CONSTANT, so QML does not read them again after changed(). This
    // relies on the themes passed to fadeTo having the same metrics as the first one; a size that
    // differs between themes would need a NOTIFY signal, as the colours have.
    int buttonMinimumWidth() const { return theme.metrics.buttonMinimumWidth; }
    int buttonMinimumHeight() const { return theme.metrics.buttonMinimumHeight; }
    int buttonCornerRadius() const { return theme.metrics.buttonCornerRadius; }
    int headlinePixelSize() const { return theme.metrics.headlinePixelSize; }
    int headlineWeight() const { return theme.metrics.headlineWeight; }
    int titlePixelSize() const { return theme.metrics.titlePixelSize; }
    int titleWeight() const { return theme.metrics.titleWeight; }
    int metricValuePixelSize() const { return theme.metrics.metricValuePixelSize; }
    int metricValueWeight() const { return theme.metrics.metricValueWeight; }
    int dialogTitlePixelSize() const { return theme.metrics.dialogTitlePixelSize; }
    int brandPixelSize() const { return theme.metrics.brandPixelSize; }
    int bodyPixelSize() const { return theme.metrics.bodyPixelSize; }
    int labelPixelSize() const { return theme.metrics.labelPixelSize; }
    int captionPixelSize() const { return theme.metrics.captionPixelSize; }
    int badgePixelSize() const { return theme.metrics.badgePixelSize; }
    int connectIconSize() const { return theme.metrics.connectIconSize; }
    int metricIconSize() const { return theme.metrics.metricIconSize; }

    // The fade time in whole milliseconds as a plain int, which QML animations take as their
    // duration: 200 with the default. It is fixed at construction, hence CONSTANT.
    int fadeDuration() const { return static_cast<int>(fade.count()); }
    bool fadeDrawn() const { return drawnByView; }
    // Called by the view through the property: true once it can take pictures, false when it no
    // longer can. Going to false lets a waiting change in directly; setting the same value again
    // does nothing.
    void setFadeDrawn(bool drawn);

signals:
    // Emitted after `theme` holds the new values and `pending` is empty. It comes once for each
    // applied change, even if the new theme equals the old one, since nothing compares them.
    void changed();
    // A change waits: take the picture of the window, then call applyPending.
    void pictureWanted();
    // When the view goes while a change waits, this is emitted first and changed() follows.
    void fadeDrawnChanged();

private:
    // What the getters show. After construction it is written in applyPending alone, together with
    // changed().
    Theme theme;
    // The newest change that has not been let in. A later fadeTo overwrites it, so of two quick
    // changes the first is never shown.
    std::optional<Theme> pending;
    std::chrono::milliseconds fade;
    // False until a view reports itself, so changes made before that apply at once.
    bool drawnByView = false;
    // Bounds the wait, counted from the first waiting change. If one comes at 0 ms and another at
    // 300 ms, the timer is not restarted, and the second is applied at 500 ms at the latest.
    QTimer pictureWait;
};

} // namespace travaline
