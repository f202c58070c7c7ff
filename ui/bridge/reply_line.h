#pragma once

#include "travaline_app_export.h"

#include "bridge/bridge_failure.h"
#include "bridge/json.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

namespace travaline {

// Longest reply line handled, in UTF-16 code units of the decoded text.
inline constexpr std::size_t kMaxReplyLineUnits = 65'536;

// A UTF-8 encoded character takes at most three bytes per UTF-16 unit, so a line with more
// bytes than this is too long whatever it holds and need not be kept while it arrives.
inline constexpr std::size_t kMaxReplyLineBytes = 3 * kMaxReplyLineUnits;

// Replies nest only a few levels; deeper input is refused before anything recurses over it.
inline constexpr int kMaxReplyNesting = 64;

// A reply line that names a request: its id and either the reply's "data" or the failure.
struct ReplyLine {
    std::int64_t id = 0;
    std::variant<Json, BridgeFailure> outcome;
};

// Reads one line from the agent. Nothing comes back for a line to drop: too long, not strict
// UTF-8, not a JSON object, or without an integer "id". A line nested too deeply fails its
// request with "local_service_unavailable".
TRAVALINE_APP_EXPORT std::optional<ReplyLine> parseReplyLine(std::string_view line);

} // namespace travaline
