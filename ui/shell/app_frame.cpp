/*
 * Keeps the window's brightness, text direction and palette in step with the client state and the
 * system theme. Both sources lead to rebuild(), which recomputes everything from scratch; the
 * palette's own changes are passed on as changed().
 */
#include "shell/app_frame.h"

#include "shell/language_fonts.h"

#include "product.h"
#include "shell/frame_rules.h"
#include "shell/platform.h"
#include "state/app_state.h"

#include <QPointer>

namespace travaline {

// Members initialise in declaration order: brightnessInForce() needs state and platform, and the
// palette needs brightness.
AppFrame::AppFrame(AppState& state, Platform& platform, std::chrono::milliseconds themeFade,
                   QObject* parent)
    : QObject(parent), state(state), platform(platform), brightness(brightnessInForce()),
      rightToLeftLayout(isRightToLeft(state.language())), palette(appTheme(brightness), themeFade) {
    connect(&state, &AppState::changed, this, &AppFrame::rebuild);
    connect(&palette, &ThemePalette::changed, this, &AppFrame::changed);
    // The guarded pointer turns a late callback into a no-op once the frame is gone.
    platform.onSystemThemeChange([frame = QPointer<AppFrame>(this)] {
        if (frame)
            frame->rebuild();
    });
}

QString AppFrame::title() {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(product::kName),
                                       QString::fromUtf8(product::kVersion));
}

QString AppFrame::chineseFamily() {
    return simplifiedChineseFamily();
}

Brightness AppFrame::brightnessInForce() const {
    return brightnessOf(themeModeOf(state.theme()), platform.systemPrefersDark());
}

void AppFrame::rebuild() {
    const Brightness next = brightnessInForce();
    // A change of language alone must not start a fade.
    if (next != brightness) {
        brightness = next;
        palette.fadeTo(appTheme(brightness));
    }
    rightToLeftLayout = isRightToLeft(state.language());
    emit changed();
}

} // namespace travaline
