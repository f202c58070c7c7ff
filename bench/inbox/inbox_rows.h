#pragma once

// Rows with the roles of the client's inbox list, filled straight from messages. The agent
// link cannot carry an inbox this large in one reply (its lines end at 65,536 characters),
// so this is how the benchmark puts 10,000 rows under the client's own row view.
#include "bridge/json.h"
#include "notifications/notification_list.h"

#include <QAbstractListModel>

#include <vector>

class InboxRows : public QAbstractListModel {
public:
    void replace(std::vector<travaline::Json> messages) {
        beginResetModel();
        rows = std::move(messages);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const travaline::Json& message = rows[static_cast<std::size_t>(index.row())];
        using List = travaline::NotificationList;
        switch (role) {
        case List::IdRole:
            return travaline::memberText(message, "id");
        case List::KindRole:
            return travaline::memberText(message, "kind");
        case List::TitleRole:
            return travaline::memberText(message, "title");
        case List::SecondaryRole:
            return travaline::memberText(message, "body");
        case List::UnreadRole:
            return true;
        case List::IsUpdateRole:
            return false;
        case List::AvailableRole:
            return true;
        default:
            return {};
        }
    }

    QHash<int, QByteArray> roleNames() const override {
        using List = travaline::NotificationList;
        return {{List::IdRole, "messageId"},       {List::KindRole, "kind"},
                {List::TitleRole, "title"},        {List::SecondaryRole, "secondary"},
                {List::UnreadRole, "unread"},      {List::IsUpdateRole, "isUpdate"},
                {List::AvailableRole, "available"}};
    }

private:
    std::vector<travaline::Json> rows;
};
