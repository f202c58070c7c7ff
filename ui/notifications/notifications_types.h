#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QQmlEngine>

namespace travaline {

class DesktopShellState;
class NotificationsPanelState;

// The QML singleton `Notifications`: hands the panel's view the view model of its shell. The
// view model is made on first use as a child of the shell, so it outlives every panel view.
class TRAVALINE_APP_EXPORT NotificationsPanels : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Notifications)
    QML_SINGLETON
    // The engine reads the argument and result types whole.
    Q_MOC_INCLUDE("shell/desktop_shell_state.h")
    Q_MOC_INCLUDE("notifications/notifications_panel_state.h")

public:
    using QObject::QObject;

    Q_INVOKABLE travaline::NotificationsPanelState* of(travaline::DesktopShellState* shell);
};

} // namespace travaline
