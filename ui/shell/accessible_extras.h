#pragma once

#include "travaline_app_export.h"

#include <QAccessible>
#include <QObject>
#include <QtQml/qqml.h>

namespace travaline {

// What a view tells a screen reader beyond Qt Quick's `Accessible` properties. In Qt 6.4 a
// control puts back its own role, checked and checkable states whenever a screen reader
// starts, and no view can say that a row is expanded, visited or that a control is off, nor
// have a change spoken. Views write `AccessibleExtras.role`, `.disabled`, `.checked`,
// `.expandable`, `.expanded`, `.visited` and `.announcement`; the items' accessible interface
// (registerAccessibleExtras) reads them, reports every disabled item as disabled, keeps hidden
// items out of the tree and direction marks out of names.
class TRAVALINE_APP_EXPORT AccessibleExtras : public QObject {
    Q_OBJECT
    // A QAccessible::Role that wins over the control's own; NoRole keeps the item's role.
    Q_PROPERTY(int role READ role WRITE setRole NOTIFY roleChanged)
    // Off for a reader while the item stays enabled, so that it keeps the keyboard's focus.
    Q_PROPERTY(bool disabled READ disabled WRITE setDisabled NOTIFY disabledChanged)
    // Checked for a reader, on an item that is no checkable control, so that a press never
    // changes it: a sidebar entry is checked while its section is shown.
    Q_PROPERTY(bool checked READ checked WRITE setChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool expandable READ expandable WRITE setExpandable NOTIFY expandableChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
    // Already opened or read, as a reader says of a visited link.
    Q_PROPERTY(bool visited READ visited WRITE setVisited NOTIFY visitedChanged)
    // The item's name, which announce() has a reader speak wherever its focus is, as it speaks a
    // notification that appears.
    Q_PROPERTY(
        QString announcement READ announcement WRITE setAnnouncement NOTIFY announcementChanged)
    QML_ELEMENT
    QML_UNCREATABLE("attached to an item, as AccessibleExtras.role and the like")
    QML_ATTACHED(travaline::AccessibleExtras)

public:
    explicit AccessibleExtras(QObject* item);

    static AccessibleExtras* qmlAttachedProperties(QObject* item);
    // The extras a view set on the item, or nullptr when it set none.
    static AccessibleExtras* of(QObject* item);

    int role() const { return roleValue; }
    void setRole(int role);
    bool disabled() const { return disabledValue; }
    void setDisabled(bool disabled);
    bool checked() const { return checkedValue; }
    void setChecked(bool checked);
    bool expandable() const { return expandableValue; }
    void setExpandable(bool expandable);
    bool expanded() const { return expandedValue; }
    void setExpanded(bool expanded);
    bool visited() const { return visitedValue; }
    void setVisited(bool visited);
    QString announcement() const { return announcementText; }
    void setAnnouncement(const QString& text);
    // Whether the item speaks announcements, from the first text the view set.
    bool announces() const { return announcesValue; }
    // Has a reader speak the announcement now; nothing when it is empty.
    Q_INVOKABLE void announce();

signals:
    void roleChanged();
    void disabledChanged();
    void checkedChanged();
    void expandableChanged();
    void expandedChanged();
    void visitedChanged();
    void announcementChanged();

private:
    int roleValue = QAccessible::NoRole;
    bool disabledValue = false;
    bool checkedValue = false;
    bool expandableValue = false;
    bool expandedValue = false;
    bool visitedValue = false;
    QString announcementText;
    bool announcesValue = false;
};

// Registers `AccessibleExtras` for the views, puts the items' accessible interface that honours
// it in front of Qt Quick's own, and has the changes views make heard (see the .cpp). Call
// before the first view loads.
TRAVALINE_APP_EXPORT void registerAccessibleExtras();

} // namespace travaline
