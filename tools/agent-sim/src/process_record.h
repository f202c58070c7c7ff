#pragma once

#include "json_util.h"

#include <cstdint>

namespace agentsim {

// Whether the process an entry of the shared state names still runs: its id is in use and,
// where the start time was recorded, by the same process. Ids are taken again soon after a
// process dies, and a stranger must not stand in for one of ours.
bool recordedProcessRunning(const Json& entry, const char* pidKey, const char* startedKey);

} // namespace agentsim
