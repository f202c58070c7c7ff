#pragma once

#include "travaline_app_export.h"

#include "bridge/json.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace travaline {

// The request line written to the agent: {"id":…,"command":…,"data":…} in that order, compact,
// non-ASCII characters as UTF-8, ended by a line feed. A null data is sent as {}.
// Throws nlohmann::json::exception when data holds text that is not valid UTF-8.
TRAVALINE_APP_EXPORT std::string encodeRequestLine(std::int64_t id, std::string_view command,
                                                   const Json& data);

} // namespace travaline
