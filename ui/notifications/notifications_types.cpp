#include "notifications/notifications_types.h"

#include "channel/method_channel.h"
#include "notifications/notification_list.h"
#include "notifications/notifications_panel_state.h"
#include "shell/desktop_shell_state.h"

#include <QJSEngine>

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

} // namespace travaline
