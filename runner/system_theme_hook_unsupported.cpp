/*
 * Leaves the window untouched, so the caller needs no platform check.
 */
#include "system_theme_hook.h"

namespace travaline {

void followSystemTitleBarTheme(QWindow&) {}

} // namespace travaline
