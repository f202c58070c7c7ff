#pragma once

#include "shell/app_theme.h"
#include "travaline_app_export.h"

#include <string_view>

namespace travaline {

enum class ThemeMode { System, Light, Dark };

// "light" and "dark" choose that theme; every other value, "system" included, follows the
// desktop. The comparison is exact.
TRAVALINE_APP_EXPORT ThemeMode themeModeOf(std::string_view theme);

TRAVALINE_APP_EXPORT Brightness brightnessOf(ThemeMode mode, bool systemPrefersDark);

// Persian and Arabic are laid out right to left, every other language left to right.
TRAVALINE_APP_EXPORT bool isRightToLeft(std::string_view language);

} // namespace travaline
