#pragma once

#include "json_util.h"
#include "update_setup.h"

#include <cstdint>
#include <optional>
#include <string>

namespace agentsim {

// The grant for the offered release: a one-time ticket and the release's size and digest, those
// of the setup program when one is offered, else of the release the state offers. The ticket is
// recorded in the state for the update feed. Returns the error code instead when no release is
// offered.
std::optional<std::string> updateGrant(Json& state, std::int64_t nowMs,
                                       const std::optional<UpdateSetup>& setup, Json& grant);

// The release record of a setup program, as the inbox and the grant describe it.
Json releaseOf(const UpdateSetup& setup);

} // namespace agentsim
