/*
 * Turns a theme name and the desktop's preference into light or dark, and picks out the
 * right-to-left languages.
 */
#include "shell/frame_rules.h"

namespace travaline {

ThemeMode themeModeOf(std::string_view theme) {
    if (theme == "light")
        return ThemeMode::Light;
    if (theme == "dark")
        return ThemeMode::Dark;
    return ThemeMode::System;
}

Brightness brightnessOf(ThemeMode mode, bool systemPrefersDark) {
    switch (mode) {
    case ThemeMode::Light:
        return Brightness::Light;
    case ThemeMode::Dark:
        return Brightness::Dark;
    case ThemeMode::System:
        break;
    }
    return systemPrefersDark ? Brightness::Dark : Brightness::Light;
}

bool isRightToLeft(std::string_view language) {
    // Only the bare codes match: a regional tag such as "fa-IR" gives false.
    return language == "fa" || language == "ar";
}

} // namespace travaline
