#include "shell/qt_platform.h"

#include "win32/system_theme.h"

namespace travaline {

// The user's choice of dark or light apps, read as the title bar reads it.
bool desktopPrefersDark() {
    return AppsUseDarkTheme().value_or(false);
}

} // namespace travaline
