#include "shell/theme_palette.h"

namespace travaline {

ThemePalette::ThemePalette(const Theme& initial, std::chrono::milliseconds fade, QObject* parent)
    : QObject(parent), theme(initial), from(initial.colours), shown(initial.colours) {
    animation.setDuration(static_cast<int>(fade.count()));
    animation.setStartValue(0.0);
    animation.setEndValue(1.0);
    animation.setEasingCurve(QEasingCurve::Linear);
    connect(&animation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        shown = lerp(from, theme.colours, value.toDouble());
        emit changed();
    });
}

void ThemePalette::fadeTo(const Theme& next) {
    animation.stop();
    from = shown;
    theme = next;
    if (animation.duration() <= 0) {
        shown = theme.colours;
        emit changed();
        return;
    }
    animation.start();
}

} // namespace travaline
