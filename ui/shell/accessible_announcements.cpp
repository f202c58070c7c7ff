#include "shell/accessible_announcements.h"

#include "shell/accessible_extras.h"
#include "shell/accessible_state_signal.h"
#include "shell/accessible_window_focus.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>

#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/qpa/qplatformaccessibility.h>
#include <QtGui/qpa/qplatformintegration.h>

namespace travaline {

namespace {

QAccessible::UpdateHandler nextUpdateHandler = nullptr;

// The item a view gave the reader's focus while the keyboard's stays elsewhere, such as the
// row the arrows reach in an open list whose field keeps the keyboard.
QPointer<QObject> readerFocus;
QMetaObject::Connection readerFocusGone;
bool handBackPending = false;
// Set while announce() sends its event, which alone shows an announcing item to a reader.
bool announcing = false;

void deliver(QAccessibleEvent* event) {
    if (nextUpdateHandler) {
        nextUpdateHandler(event);
        return;
    }
    QPlatformIntegration* platform = QGuiApplicationPrivate::platformIntegration();
    if (QPlatformAccessibility* bridge = platform ? platform->accessibility() : nullptr)
        bridge->notifyAccessibilityUpdate(event);
}

void sendFocus(QAccessibleInterface* access) {
    QAccessibleEvent focus(access, QAccessible::Focus);
    deliver(&focus);
}

// When the item with the reader's focus lets it go or goes away, as a list closes, and no other
// item takes it within the same turn of the event loop, the reader is taken back to the
// keyboard's item, which never moved and so sends nothing of its own.
void handBackReaderFocusSoon() {
    QObject::disconnect(readerFocusGone);
    readerFocus = nullptr;
    if (handBackPending)
        return;
    handBackPending = true;
    QTimer::singleShot(0, qApp, [] {
        // Taken meanwhile by another row, or by the keyboard's own move.
        const bool stillFree = handBackPending && !readerFocus;
        handBackPending = false;
        if (!stillFree)
            return;
        QObject* keyboard = QGuiApplication::focusObject();
        if (QAccessibleInterface* access =
                keyboard ? QAccessible::queryAccessibleInterface(keyboard) : nullptr)
            sendFocus(access);
    });
}

void giveReaderFocus(QAccessibleInterface* access) {
    QObject::disconnect(readerFocusGone);
    readerFocus = access->object();
    if (readerFocus)
        readerFocusGone =
            QObject::connect(readerFocus, &QObject::destroyed, qApp, handBackReaderFocusSoon);
    sendFocus(access);
}

void announceStateChange(QAccessibleStateChangeEvent* event) {
    const QAccessible::State changed = event->changedStates();
    QAccessibleInterface* access = event->accessibleInterface();
    if (!access || !access->isValid())
        return;
    const QAccessible::State now = access->state();
    if (changed.selected) {
        QAccessibleEvent selection(access, QAccessible::Selection);
        deliver(&selection);
    }
    if (changed.focused) {
        if (now.focused)
            giveReaderFocus(access);
        else if (readerFocus && readerFocus == access->object())
            handBackReaderFocusSoon();
    }
    // Only a row on screen is heard: one being made, or reused for another message, is not.
    if (changed.traversed && !now.invisible)
        sendStateChangeTheBridgeDrops(access, "visited", now.traversed);
    if (changed.expanded && !now.invisible)
        sendStateChangeTheBridgeDrops(access, "expanded", now.expanded);
}

bool isUnannouncedShow(QAccessibleEvent* event) {
    if (event->type() != QAccessible::ObjectShow || announcing)
        return false;
    const AccessibleExtras* extras = AccessibleExtras::of(event->object());
    return extras && extras->announces();
}

void deliverAsReadersHearIt(QAccessibleEvent* event) {
    if (isUnannouncedShow(event) || focusWaitsForItsWindow(event))
        return;
    const bool textChange = event->type() == QAccessible::NameChanged ||
                            event->type() == QAccessible::DescriptionChanged;
    if (textChange) {
        const QAccessible::Text kind = event->type() == QAccessible::NameChanged
                                           ? QAccessible::Name
                                           : QAccessible::Description;
        if (sendTextChangeInPlaceOfTheBridge(event->accessibleInterface(), kind))
            return;
    }
    deliver(event);
    if (event->type() == QAccessible::Focus) {
        // The keyboard moved: the reader follows it, and nothing is to be handed back.
        handBackPending = false;
        QObject::disconnect(readerFocusGone);
        readerFocus = nullptr;
    } else if (event->type() == QAccessible::StateChanged) {
        announceStateChange(static_cast<QAccessibleStateChangeEvent*>(event));
    }
}

} // namespace

void installAccessibleAnnouncements() {
    nextUpdateHandler = QAccessible::installUpdateHandler(deliverAsReadersHearIt);
}

void announce(QObject* item) {
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own announcement, which its bridges pass on as the platform's (on Windows a UI
    // Automation notification, which Narrator and NVDA speak). Polite: each waits for what the
    // reader is saying, so a connect's steps are all heard, in order.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(item);
    if (!access)
        return;
    QAccessibleAnnouncementEvent announcement(item, access->text(QAccessible::Name));
    announcement.setPoliteness(QAccessible::AnnouncementPoliteness::Polite);
    QAccessible::updateAccessibility(&announcement);
#else
    // Without it, a notification that changes its name and shows, which a reader speaks.
    QAccessibleEvent named(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    announcing = true;
    QAccessibleEvent shown(item, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
    announcing = false;
#endif
}

} // namespace travaline
