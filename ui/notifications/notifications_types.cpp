#include "notifications/notifications_types.h"

#include "channel/method_channel.h"
#include "notifications/notification_list.h"
#include "notifications/notifications_panel_state.h"
#include "shell/desktop_shell_state.h"

#include <QQmlEngine>

namespace travaline {

NotificationsPanelState* NotificationsPanels::of(DesktopShellState* shell) {
    if (!shell)
        return nullptr;
    auto* panel = shell->findChild<NotificationsPanelState*>(QString(), Qt::FindDirectChildrenOnly);
    if (!panel) {
        // The runner's end of the update channel is the one process-wide channel of that name.
        panel = new NotificationsPanelState(
            *shell, MethodChannel::named(QString::fromLatin1(kUpdateChannelName)), shell);
    }
    QJSEngine::setObjectOwnership(panel, QJSEngine::CppOwnership);
    return panel;
}

void registerNotificationsTypes() {
    constexpr const char* uri = "Travaline";
    const QString madeInCpp = QStringLiteral("made for the shell by the Notifications singleton");
    qmlRegisterUncreatableType<NotificationsPanelState>(uri, 1, 0, "NotificationsPanelState",
                                                        madeInCpp);
    qmlRegisterUncreatableType<NotificationList>(uri, 1, 0, "NotificationList", madeInCpp);
    qmlRegisterSingletonType<NotificationsPanels>(
        uri, 1, 0, "Notifications",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new NotificationsPanels; });
}

} // namespace travaline
