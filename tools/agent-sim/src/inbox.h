#pragma once

#include "json_util.h"

#include <optional>
#include <string>

namespace agentsim {

// The inbox record in the language of the stored preference.
Json inboxRecord(const Json& state);

// Records the ids as read when `scope` is the current inbox scope; otherwise returns the error
// code. On success `seen` receives the full read list.
std::optional<std::string> markRead(Json& state, const Json& data, Json& seen);

} // namespace agentsim
