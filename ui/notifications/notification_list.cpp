/*
 * Keeps copies of the inbox and of the state that affects how its rows look, and serves them to a
 * view as model roles. sync() compares the copies with the client state and the shell, takes over
 * what differs and tells the view, while data() judges read marks and the update flag by the
 * copies. Nothing here listens for changes, so the owner has to call sync() after each one.
 */
#include "notifications/notification_list.h"

#include "shell/desktop_shell_state.h"
#include "state/app_state.h"
#include "state/json_members.h"

namespace travaline {

bool isUpdateEntry(const Json& entry) {
    const Json& kind = memberOrNull(entry, "kind");
    return kind.is_string() && kind.get<std::string>() == "update";
}

QString memberText(const Json& entry, const char* key) {
    const Json& value = memberOrNull(entry, key);
    return value.is_null() ? QString() : QString::fromStdString(textOf(value));
}

NotificationList::NotificationList(DesktopShellState& shell, QObject* parent)
    : QAbstractListModel(parent), shell(shell), state(shell.state()) {
    sync();
}

int NotificationList::rowCount(const QModelIndex& parent) const {
    // Only the invalid root index has rows; an entry has no children.
    return parent.isValid() ? 0 : static_cast<int>(rows.size());
}

// The pointer leads into `rows`, so it must not be kept past a sync() that replaces them.
const Json* NotificationList::entry(int row) const {
    if (row < 0 || row >= rowCount())
        return nullptr;
    return &rows[static_cast<std::size_t>(row)];
}

QVariant NotificationList::data(const QModelIndex& index, int role) const {
    const Json* message = entry(index.row());
    if (!index.isValid() || !message)
        return {};
    const bool update = isUpdateEntry(*message);
    switch (role) {
    case IdRole:
        return memberText(*message, "id");
    case KindRole:
        return memberText(*message, "kind");
    case TitleRole:
        return memberText(*message, "title");
    case SecondaryRole:
        return update ? shell.t("update_available") : memberText(*message, "body");
    case UnreadRole: {
        // Like the unread count: an id that is not text can never have been marked read.
        const Json& id = memberOrNull(*message, "id");
        return !update && !(id.is_string() && seen.contains(id.get<std::string>()));
    }
    case IsUpdateRole:
        return update;
    case AvailableRole:
        return !update || !updating;
    default:
        return {};
    }
}

QHash<int, QByteArray> NotificationList::roleNames() const {
    return {
        {IdRole, "messageId"},        {KindRole, "kind"},     {TitleRole, "title"},
        {SecondaryRole, "secondary"}, {UnreadRole, "unread"}, {IsUpdateRole, "isUpdate"},
        {AvailableRole, "available"},
    };
}

void NotificationList::sync() {
    const std::string currentLanguage = state.language();
    const bool currentlyUpdating = shell.updateInProgress();
    // The other copies are refreshed inside the reset as well, so the view rereads rows that
    // already match them and no dataChanged has to follow.
    if (state.inboxMessages() != rows) {
        beginResetModel();
        rows = state.inboxMessages();
        seen = state.seenIds();
        language = currentLanguage;
        updating = currentlyUpdating;
        endResetModel();
        return;
    }
    if (state.seenIds() == seen && currentLanguage == language && currentlyUpdating == updating)
        return;
    seen = state.seenIds();
    language = currentLanguage;
    updating = currentlyUpdating;
    // An empty list has no first or last index to report. The roles named are those that can
    // change while the entries stay the same: the language alters an update entry's line, the seen
    // ids alter the dot, and the update flag alters availability.
    if (!rows.empty())
        emit dataChanged(index(0), index(rowCount() - 1),
                         {SecondaryRole, UnreadRole, AvailableRole});
}

} // namespace travaline
