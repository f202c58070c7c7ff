#include "shell/accessible_state_signal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLatin1StringView>

#include <QtGui/private/qspiaccessiblebridge_p.h>

namespace travaline {

// The signal is the one the bridge sends for the states it carries: on the bridge's own
// connection to the accessibility bus, from the item's path, as an AT-SPI object event.
void sendStateChangeTheBridgeDrops(QAccessibleInterface* access, const char* atspiState, bool on) {
    if (!access || !access->isValid() || !QAccessible::isActive())
        return;
    QSpiAccessibleBridge* bridge = QSpiAccessibleBridge::instance();
    if (!bridge)
        return;
    QDBusConnection connection = bridge->dBusConnection();
    if (!connection.isConnected())
        return;
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(access));
    QDBusMessage signal = QDBusMessage::createSignal(
        path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // The application the event comes from, as (bus name, root path).
    QDBusArgument application;
    application.beginStructure();
    application << connection.baseService()
                << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    signal << QString::fromLatin1(atspiState) << int{on} << 0
           << QVariant::fromValue(QDBusVariant(0)) << QVariant::fromValue(application);
    connection.send(signal);
}

} // namespace travaline
