#include "shell/accessible_window_focus.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace travaline {

namespace {

// The window a reader has been told is active: QGuiApplication says so once the window's
// activation, which the platform bridge passes on, has been sent.
QPointer<QWindow> activeForReaders;

QQuickWindow* windowOf(QObject* object) {
    if (auto* item = qobject_cast<QQuickItem*>(object))
        return item->window();
    return qobject_cast<QQuickWindow*>(object);
}

// The control the window's keyboard focus is on, told to the reader after the window.
void sendFocusOfActiveWindow(QWindow* window) {
    activeForReaders = window;
    auto* quickWindow = qobject_cast<QQuickWindow*>(window);
    if (!quickWindow || !QAccessible::isActive())
        return;
    QQuickItem* focused = quickWindow->activeFocusItem();
    QAccessibleInterface* access =
        focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
    if (!access)
        return;
    QAccessibleEvent focus(access, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

} // namespace

void followWindowActivation() {
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, sendFocusOfActiveWindow);
    activeForReaders = QGuiApplication::focusWindow();
}

bool focusWaitsForItsWindow(const QAccessibleEvent* event) {
    if (event->type() != QAccessible::Focus)
        return false;
    QQuickWindow* window = windowOf(event->object());
    return window && window != activeForReaders;
}

} // namespace travaline
