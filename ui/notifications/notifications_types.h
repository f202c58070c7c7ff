#pragma once

#include "travaline_app_export.h"

#include <QObject>

namespace travaline {

class DesktopShellState;
class NotificationsPanelState;

// The QML singleton `Notifications`: hands the panel's view the view model of its shell. The
// view model is made on first use as a child of the shell, so it outlives every panel view.
class TRAVALINE_APP_EXPORT NotificationsPanels : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE travaline::NotificationsPanelState* of(travaline::DesktopShellState* shell);
};

// Makes the panel's C++ types known to QML under "import Travaline". Call once, before the
// first view is loaded.
TRAVALINE_APP_EXPORT void registerNotificationsTypes();

} // namespace travaline
