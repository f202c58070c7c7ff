#include "shell/qt_platform.h"

#include <QSettings>

namespace travaline {

// Windows keeps the apps' choice in the user's personalisation settings; 0 means dark.
bool desktopPrefersDark() {
    const QSettings personalize(
        QStringLiteral(
            "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize"),
        QSettings::NativeFormat);
    const QVariant value = personalize.value(QStringLiteral("AppsUseLightTheme"));
    return value.isValid() && value.toInt() == 0;
}

} // namespace travaline
