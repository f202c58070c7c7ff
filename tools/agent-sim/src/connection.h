#pragma once

#include "json_util.h"
#include "scenario.h"

#include <cstdint>
#include <string>

// Connection changes. Each stores when its transition ends; snapshots derive the rest.
namespace agentsim {

// Starts connecting unless a connection exists or is under way.
void startConnect(Json& state, std::int64_t nowMs, const Timing& timing);

void disconnect(Json& state, std::int64_t nowMs);

// A live connection is re-established in the new mode, passing through "reconnecting".
void changeMode(Json& state, std::int64_t nowMs, const std::string& mode, const Timing& timing);

// Milliseconds until the current connect or reconnect finishes; 0 when none is under way.
std::int64_t transitionRemainingMs(const Json& state, std::int64_t nowMs);

} // namespace agentsim
