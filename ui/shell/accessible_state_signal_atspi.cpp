/*
 * Sends AT-SPI object events on the accessibility bus by hand, for changes that Qt's own bridge
 * drops or words differently. Both public functions choose an event's member, kind, detail and
 * value and hand them to one sender, which builds the D-Bus signal and answers whether it was
 * queued.
 */
#include "shell/accessible_state_signal.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QLatin1StringView>

#include <QtGui/private/qspiaccessiblebridge_p.h>

namespace travaline {

namespace {

// An AT-SPI object event as the bridge sends it: on the bridge's own connection to the
// accessibility bus, from the item's path, with the application it comes from.
bool sendObjectEvent(QAccessibleInterface* access, const QString& member, const QString& kind,
                     int detail, const QVariant& value) {
    if (!access || !access->isValid() || !QAccessible::isActive())
        return false;
    QSpiAccessibleBridge* bridge = QSpiAccessibleBridge::instance();
    if (!bridge)
        return false;
    QDBusConnection connection = bridge->dBusConnection();
    if (!connection.isConnected())
        return false;
    // The path must be the one the bridge gives the item, so it ends in the item's unique id: an
    // id of 7 gives /org/a11y/atspi/accessible/7.
    const QString path = QStringLiteral("/org/a11y/atspi/accessible/") +
                         QString::number(QAccessible::uniqueId(access));
    QDBusMessage signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), member);
    // The application the event comes from, as (bus name, root path).
    QDBusArgument application;
    application.beginStructure();
    application << connection.baseService()
                << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    application.endStructure();
    // QDBusVariant makes the value travel as a D-Bus variant; a bare QVariant would go out as its
    // inner type and change the signal's signature.
    signal << kind << detail << 0 << QVariant::fromValue(QDBusVariant(value))
           << QVariant::fromValue(application);
    return connection.send(signal);
}

} // namespace

void sendStateChangeTheBridgeDrops(QAccessibleInterface* access, const char* atspiState, bool on) {
    sendObjectEvent(access, QStringLiteral("StateChanged"), QString::fromLatin1(atspiState),
                    int{on}, 0);
}

bool sendTextChangeInPlaceOfTheBridge(QAccessibleInterface* access, QAccessible::Text kind) {
    const QString property = kind == QAccessible::Name ? QStringLiteral("accessible-name")
                                                       : QStringLiteral("accessible-description");
    // access->text(kind) below is evaluated before sendObjectEvent can make its own check, so a
    // null or invalid item has to be turned away here.
    if (!access || !access->isValid())
        return false;
    return sendObjectEvent(access, QStringLiteral("PropertyChange"), property, 0,
                           access->text(kind));
}

} // namespace travaline
