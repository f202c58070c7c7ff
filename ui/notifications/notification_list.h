#pragma once

#include "bridge/json.h"
#include "travaline_app_export.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

#include <string>
#include <unordered_set>
#include <vector>

namespace travaline {

class AppState;
class DesktopShellState;

// The inbox as rows for a virtualised list: one row per entry of AppState's inbox, in its
// order. The rows are rebuilt only when the inbox itself changes, so a poll that changes
// nothing keeps the list's scroll position and its delegates.
class TRAVALINE_APP_EXPORT NotificationList : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for the shell by the Notifications singleton")

public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        TitleRole,
        SecondaryRole, // the body, or the update entry's fixed line
        UnreadRole,    // the dot; never on an update entry
        IsUpdateRole,
        AvailableRole, // an update entry is off while an update is in progress
    };

    NotificationList(DesktopShellState& shell, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The entry behind a row, or nullptr when there is no such row.
    const Json* entry(int row) const;

    // Catches up with the client state and the shell.
    void sync();

private:
    DesktopShellState& shell;
    AppState& state;
    std::vector<Json> rows;
    // What the rows' looks depend on besides the entries themselves.
    std::unordered_set<std::string> seen;
    std::string language;
    bool updating = false;
};

// How rows read an entry. An entry whose "kind" is exactly "update" is an update entry.
TRAVALINE_APP_EXPORT bool isUpdateEntry(const Json& entry);
// A member written out as text; an absent or null member is empty.
TRAVALINE_APP_EXPORT QString memberText(const Json& entry, const char* key);

} // namespace travaline
