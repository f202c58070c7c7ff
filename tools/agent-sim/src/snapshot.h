#pragma once

#include "json_util.h"

#include <cstdint>

namespace agentsim {

// The snapshot record as it stands at `nowMs`; reading it never changes the state.
Json snapshotRecord(const Json& state, std::int64_t nowMs);

} // namespace agentsim
