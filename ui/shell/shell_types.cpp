#include "shell/shell_types.h"

#include "shell/accessible_extras.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/theme_palette.h"

#include <QQmlEngine>

namespace travaline {

void registerShellTypes(AppFrame& frame) {
    constexpr const char* uri = "Travaline";
    registerAccessibleExtras();
    const QString madeByHost = QStringLiteral("made by the engine host, one per process");
    qmlRegisterUncreatableType<AppFrame>(uri, 1, 0, "AppFrame", madeByHost);
    qmlRegisterUncreatableType<DesktopShellState>(uri, 1, 0, "DesktopShellState", madeByHost);
    qmlRegisterUncreatableType<ThemePalette>(uri, 1, 0, "ThemePalette", madeByHost);
    // The panels' view models, made by the shell; named apart from the panels' own views.
    const QString madeByShell = QStringLiteral("made by the desktop shell");
    qmlRegisterUncreatableType<LoginPanel>(uri, 1, 0, "LoginPanelState", madeByShell);
    qmlRegisterUncreatableType<ConnectionPanel>(uri, 1, 0, "ConnectionPanelState", madeByShell);
    qmlRegisterUncreatableType<AccountPanel>(uri, 1, 0, "AccountPanelState", madeByShell);
    qmlRegisterUncreatableType<SettingsPanel>(uri, 1, 0, "SettingsPanelState", madeByShell);
    qmlRegisterUncreatableType<UsageBlock>(uri, 1, 0, "UsageBlockState", madeByShell);
    // Each engine gets the same objects; their owner, not the engine, ends them.
    qmlRegisterSingletonType<AppFrame>(uri, 1, 0, "Frame", [&frame](QQmlEngine*, QJSEngine*) {
        QJSEngine::setObjectOwnership(&frame, QJSEngine::CppOwnership);
        return &frame;
    });
    ThemePalette* theme = frame.theme();
    qmlRegisterSingletonType<ThemePalette>(uri, 1, 0, "Theme", [theme](QQmlEngine*, QJSEngine*) {
        QJSEngine::setObjectOwnership(theme, QJSEngine::CppOwnership);
        return theme;
    });
}

} // namespace travaline
