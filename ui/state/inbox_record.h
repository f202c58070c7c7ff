#pragma once

#include "bridge/json.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace travaline {

// The parts of an "inbox" reply the client keeps, with the client's own update entry first
// when a release is offered.
struct InboxContent {
    std::vector<Json> messages;
    std::unordered_set<std::string> seenIds;
    std::optional<Json> updateRelease;
    bool channelReady = false;
    std::optional<std::string> scope;
};

InboxContent readInboxRecord(const Json& record);

// The string entries of a list member; anything else is skipped.
std::unordered_set<std::string> readIdList(const Json& record, const char* key);

// "windows-update:" + the release's build, the id of the update entry and of its read mark.
std::string updateEntryId(const Json& release);

} // namespace travaline
