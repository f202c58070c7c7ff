#pragma once

#include "json_util.h"

#include <cstdint>
#include <optional>
#include <string>

namespace agentsim {

// The grant for the offered release: a one-time ticket and the release's size and digest. Returns
// the error code instead when no release is offered.
std::optional<std::string> updateGrant(const Json& state, std::int64_t nowMs, Json& grant);

} // namespace agentsim
