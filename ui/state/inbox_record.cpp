/*
 * Builds an InboxContent from one loosely typed JSON record, where a missing or mistyped member
 * leaves its default instead of throwing. The release is read before the messages because an
 * offered one becomes an extra entry at the head of the list. The record's own messages follow in
 * their order.
 */
#include "state/inbox_record.h"

#include "product.h"
#include "state/json_members.h"

namespace travaline {

std::unordered_set<std::string> readIdList(const Json& record, const char* key) {
    std::unordered_set<std::string> ids;
    const Json& list = memberOrNull(record, key);
    if (!list.is_array())
        return ids;
    for (const Json& entry : list) {
        // Repeated ids collapse in the set: ["a", 7, "a"] yields just "a".
        if (entry.is_string())
            ids.insert(entry.get<std::string>());
    }
    return ids;
}

std::string updateEntryId(const Json& release) {
    // Build 42 and build "42" both give "windows-update:42"; a release without a build gives
    // "windows-update:null".
    return "windows-update:" + textOf(memberOrNull(release, "build"));
}

InboxContent readInboxRecord(const Json& record) {
    InboxContent inbox;
    const Json& release = memberOrNull(record, "release");
    if (release.is_object())
        inbox.updateRelease = release;
    inbox.channelReady = flagMember(record, "channel_ready");
    const Json& scope = memberOrNull(record, "scope");
    if (scope.is_string())
        inbox.scope = scope.get<std::string>();
    inbox.seenIds = readIdList(record, "seen");

    const Json& messages = memberOrNull(record, "messages");
    const std::size_t listed = messages.is_array() ? messages.size() : 0;
    // Three listed messages plus a release reserve 4 slots; skipped non-objects merely leave spare
    // room.
    inbox.messages.reserve(listed + (inbox.updateRelease ? 1 : 0));
    if (inbox.updateRelease) {
        Json entry = Json::object();
        entry["id"] = updateEntryId(*inbox.updateRelease);
        entry["kind"] = "update";
        entry["title"] = std::string(product::kName) + " " +
                         textOf(memberOrNull(*inbox.updateRelease, "version"));
        inbox.messages.push_back(std::move(entry));
    }
    if (messages.is_array()) {
        for (const Json& message : messages) {
            if (message.is_object())
                inbox.messages.push_back(message);
        }
    }
    return inbox;
}

} // namespace travaline
