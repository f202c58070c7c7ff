/*
 * Builds the inbox record from the state and records which messages were read. inboxRecord takes
 * configured messages or the standard ones and reduces their texts to the stored language.
 * markRead checks the whole request before it changes the read list, so a bad id leaves no partial
 * marks.
 */
#include "inbox.h"

#include "inbox_messages.h"

#include <algorithm>

namespace agentsim {

namespace {

// Read marks are kept per account; an unbounded list would grow the shared file forever.
constexpr std::size_t kMaxSeenIds = 500;
// Measured in bytes of UTF-8, not characters.
constexpr std::size_t kMaxIdLength = 256;

// A text given per language picks the preferred one, then English; plain values pass unchanged.
Json localized(const Json& text, const std::string& language) {
    if (!text.is_object()) {
        return text;
    }
    for (const std::string& choice : {language, std::string("en")}) {
        const Json& value = member(text, choice.c_str());
        if (value.is_string()) {
            return value;
        }
    }
    // Neither language had a string, so the first configured entry is used; an empty object
    // becomes an empty text.
    return text.empty() ? Json("") : text.begin().value();
}

Json messagesIn(const Json& configured, const std::string& language) {
    // An empty array is still an array and gives an empty inbox; the standard messages appear only
    // when no array is set.
    const Json& source = configured.is_array() ? configured : standardMessages();
    Json messages = Json::array();
    for (const Json& entry : source) {
        if (!entry.is_object()) {
            // Kept as configured so scenarios can check how the client skips such entries.
            messages.push_back(entry);
            continue;
        }
        Json message = entry;
        for (const char* key : {"title", "body"}) {
            if (message.contains(key)) {
                message[key] = localized(message[key], language);
            }
        }
        messages.push_back(std::move(message));
    }
    return messages;
}

} // namespace

Json inboxRecord(const Json& state) {
    const Json& inbox = member(state, "inbox");
    const std::string language = stringOr(state, "language", "en");
    const Json& seen = member(inbox, "seen");
    const Json& channelReady = member(inbox, "channel_ready");
    return {{"messages", messagesIn(member(inbox, "messages"), language)},
            {"seen", seen.is_array() ? seen : Json::array()},
            {"scope", member(inbox, "scope")},
            {"release", member(inbox, "release")},
            {"channel_ready", channelReady.is_null() ? Json(true) : channelReady}};
}

std::optional<std::string> markRead(Json& state, const Json& data, Json& seen) {
    const Json& ids = member(data, "ids");
    const Json& scope = member(data, "scope");
    if (!ids.is_array() || !scope.is_string()) {
        return "invalid_request";
    }
    for (const Json& id : ids) {
        if (!id.is_string() || id.get<std::string>().empty() ||
            id.get<std::string>().size() > kMaxIdLength) {
            return "invalid_request";
        }
    }
    Json& inbox = objectMember(state, "inbox");
    // A state without a scope reads as null, which equals no string, so marking is then refused.
    if (scope != member(inbox, "scope")) {
        return "inbox_scope_changed";
    }
    Json& stored = inbox["seen"];
    if (!stored.is_array()) {
        stored = Json::array();
    }
    for (const Json& id : ids) {
        // Skips ids already stored and repeats within the request; a known id keeps its old place.
        if (std::find(stored.begin(), stored.end(), id) == stored.end()) {
            stored.push_back(id);
        }
    }
    // Drops from the front, where the oldest marks are: 499 stored ids plus 3 new ones make 502,
    // so the first two go.
    while (stored.size() > kMaxSeenIds) {
        stored.erase(stored.begin());
    }
    seen = stored;
    return std::nullopt;
}

} // namespace agentsim
