#pragma once

#include <nlohmann/json.hpp>

namespace travaline {

// Agent data keeps the member order it was written in: request lines must read
// "id", "command", "data", and the diagnostics report keeps its own order too.
using Json = nlohmann::ordered_json;

} // namespace travaline
