#include "shell/accessible_extras.h"

#include "product.h"
#include "shell/accessible_announcements.h"
#include "shell/accessible_window_focus.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <QtQuick/private/qaccessiblequickitem_p.h>
#include <QtQuick/private/qaccessiblequickview_p.h>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickitem_p.h>
#include <QtQuick/private/qquicktextedit_p.h>
#include <algorithm>

namespace travaline {

namespace {

// `changed` marks which states flipped, not their new values; whoever receives the event reads
// those from state().
void notifyStateChange(QObject* item, QAccessible::State changed) {
    QAccessibleStateChangeEvent event(item, changed);
    QAccessible::updateAccessibility(&event);
}

// The marks that keep numbers and Latin names in order inside right-to-left text (isolates,
// left-to-right, right-to-left and Arabic letter marks). Drawn text needs them; speech drops
// them, but braille and a reader's character review would show each one.
bool isDirectionMark(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F || u == 0x061C ||
           (u >= 0x202A && u <= 0x202E);
}

QString withoutDirectionMarks(QString text) {
    text.removeIf(isDirectionMark);
    return text;
}

// Qt Quick's interface of an item, with the extras of its view and its enabled state, which
// Qt 6.4 does not report at all.
class AccessibleItem : public QAccessibleQuickItem {
public:
    explicit AccessibleItem(QQuickItem* item) : QAccessibleQuickItem(item) {
        // A reader hears a control go off and on again as it happens.
        QObject::connect(item, &QQuickItem::enabledChanged, item, [item] {
            QAccessible::State changed;
            changed.disabled = true;
            notifyStateChange(item, changed);
        });
        // A reader follows the caret through a text it reads with the arrows; Qt Quick's
        // multi-line text tells it nothing of the caret's moves.
        if (auto* edit = qobject_cast<QQuickTextEdit*>(item)) {
            QObject::connect(edit, &QQuickTextEdit::cursorPositionChanged, edit, [edit] {
                if (!edit->hasActiveFocus())
                    return;
                QAccessibleTextCursorEvent moved(edit, edit->cursorPosition());
                QAccessible::updateAccessibility(&moved);
            });
        }
    }

    QAccessible::Role role() const override {
        const AccessibleExtras* extras = AccessibleExtras::of(item());
        if (extras && extras->role() != QAccessible::NoRole)
            return static_cast<QAccessible::Role>(extras->role());
        return QAccessibleQuickItem::role();
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            const AccessibleExtras* extras = AccessibleExtras::of(item());
            if (extras && !extras->announcement().isEmpty())
                return withoutDirectionMarks(extras->announcement());
        }
        if (kind == QAccessible::Name || kind == QAccessible::Description)
            return withoutDirectionMarks(QAccessibleQuickItem::text(kind));
        return QAccessibleQuickItem::text(kind);
    }

    // The texts here carry no attributes, and say so for the whole text. Qt 6.4 answers an
    // empty run at the start for every offset, on which a reader splits each line into empty
    // pieces and speaks none of them.
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

    int childCount() const override { return static_cast<int>(orderedChildren().size()); }

    // A list's rows in the order they stand, whatever order the list made them in; hidden
    // items are left out, as they are off the screen.
    QAccessibleInterface* child(int index) const override {
        const QList<QQuickItem*> children = orderedChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    // Searches the same ordering that child() indexes, so the two agree; a child that is not among
    // them gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return static_cast<int>(
            orderedChildren().indexOf(qobject_cast<QQuickItem*>(child->object())));
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleQuickItem::state();
        if (!item()->isEnabled()) {
            state.disabled = true;
            state.focusable = false;
        }
        // Qt Quick calls every focus scope around the focused control focused too, and a reader
        // that looks for the focus takes the first of them, an unnamed panel: only the control
        // that has the keyboard is, or an item a view gave the reader's focus.
        if (state.focused && !readerFocusedByView() && !hasTheKeyboard())
            state.focused = false;
        // Qt Quick calls every text focusable; only the controls are.
        if (role() == QAccessible::StaticText && !item()->activeFocusOnTab())
            state.focusable = false;
        // The dialogs here all keep the rest of the window from the keyboard while they show.
        if (role() == QAccessible::Dialog)
            state.modal = true;
        const AccessibleExtras* extras = AccessibleExtras::of(item());
        if (!extras)
            return state;
        if (extras->disabled())
            state.disabled = true;
        if (extras->checked()) {
            state.checkable = true;
            state.checked = true;
        }
        if (extras->visited())
            state.traversed = true;
        if (extras->expandable()) {
            state.expandable = true;
            state.expanded = extras->expanded();
            state.collapsed = !extras->expanded();
        }
        return state;
    }

private:
    bool readerFocusedByView() const {
        const QQuickAccessibleAttached* attached =
            QQuickAccessibleAttached::attachedProperties(item());
        return attached && attached->state().focused;
    }

    bool hasTheKeyboard() const {
        const QQuickWindow* window = item()->window();
        return window && window->activeFocusItem() == item();
    }

    QList<QQuickItem*> orderedChildren() const {
        QList<QQuickItem*> children = childItems();
        children.removeIf([](const QQuickItem* child) { return !child->isVisible(); });
        if (role() != QAccessible::List)
            return children;
        std::ranges::stable_sort(children, [](const QQuickItem* a, const QQuickItem* b) {
            return a->mapToScene(QPointF()).y() < b->mapToScene(QPointF()).y();
        });
        return children;
    }
};

// The window, read by the product's name alone. Its title also carries the version, for the
// taskbar and the window list, and a reader speaks the window's name and description on every
// activation and whenever the focus comes back to it from a dialog; the version stays in the
// sidebar's text, and the window has no description, which Qt Quick would fill with the title.
class AccessibleWindow : public QAccessibleQuickWindow {
public:
    using QAccessibleQuickWindow::QAccessibleQuickWindow;

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return QString::fromUtf8(product::kName);
        if (kind == QAccessible::Description)
            return {};
        return QAccessibleQuickWindow::text(kind);
    }
};

// Answers for an item or the window at the first class name Qt asks about, before Qt Quick's
// factory, which answers only at "QQuickItem" and "QQuickWindow". Items without accessible
// properties stay out of the tree, as Qt Quick keeps them.
QAccessibleInterface* accessibleItemFactory(const QString&, QObject* object) {
    if (auto* window = qobject_cast<QQuickWindow*>(object))
        return new AccessibleWindow(window);
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item || !QQuickItemPrivate::get(item)->isAccessible)
        return nullptr;
    return new AccessibleItem(item);
}

} // namespace

AccessibleExtras::AccessibleExtras(QObject* item) : QObject(item) {}

AccessibleExtras* AccessibleExtras::qmlAttachedProperties(QObject* item) {
    return new AccessibleExtras(item);
}

AccessibleExtras* AccessibleExtras::of(QObject* item) {
    // The false keeps a mere query from creating extras on an item whose view set none.
    return qobject_cast<AccessibleExtras*>(
        qmlAttachedPropertiesObject<AccessibleExtras>(item, false));
}

void AccessibleExtras::setRole(int role) {
    if (role == roleValue)
        return;
    roleValue = role;
    emit roleChanged();
}

void AccessibleExtras::setDisabled(bool disabled) {
    if (disabled == disabledValue)
        return;
    disabledValue = disabled;
    emit disabledChanged();
    QAccessible::State changed;
    changed.disabled = true;
    // The item is the parent, given in the constructor. announceStateChange reads its state back
    // during this call, hence the store above.
    notifyStateChange(parent(), changed);
}

void AccessibleExtras::setChecked(bool checked) {
    if (checked == checkedValue)
        return;
    checkedValue = checked;
    emit checkedChanged();
    QAccessible::State changed;
    changed.checked = true;
    notifyStateChange(parent(), changed);
}

void AccessibleExtras::setExpandable(bool expandable) {
    if (expandable == expandableValue)
        return;
    expandableValue = expandable;
    emit expandableChanged();
    QAccessible::State changed;
    changed.expandable = true;
    notifyStateChange(parent(), changed);
}

void AccessibleExtras::setExpanded(bool expanded) {
    if (expanded == expandedValue)
        return;
    expandedValue = expanded;
    emit expandedChanged();
    QAccessible::State changed;
    // The two flip together in state(), so both are marked.
    changed.expanded = true;
    changed.collapsed = true;
    notifyStateChange(parent(), changed);
}

void AccessibleExtras::setVisited(bool visited) {
    if (visited == visitedValue)
        return;
    visitedValue = visited;
    emit visitedChanged();
    QAccessible::State changed;
    changed.traversed = true;
    notifyStateChange(parent(), changed);
}

void AccessibleExtras::setAnnouncement(const QString& text) {
    announcesValue = true;
    if (text == announcementText)
        return;
    announcementText = text;
    emit announcementChanged();
}

void AccessibleExtras::announce() {
    if (!announcementText.isEmpty())
        travaline::announce(parent());
}

void registerAccessibleExtras() {
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(accessibleItemFactory);
        installAccessibleAnnouncements();
        followWindowActivation();
        installed = true;
    }
}

} // namespace travaline
