#pragma once

#include "json_util.h"
#include "scenario.h"

#include <cstdint>
#include <string>

// The shared state of the simulated service and the rules that derive its time-dependent parts.
// Progress is stored as timestamps, never advanced by a timer, so every process computes the same.
namespace agentsim {

// Data transferred per second while connected; enough to see the usage bar move in a demo.
constexpr std::int64_t kUsageBytesPerSecond = std::int64_t{256} * 1024;

// A new state: signed out, disconnected, with the scenario's "state" merged in.
Json freshState(std::int64_t nowMs, const Json& overrides, const Timing& timing);

// Turns a finished connect or reconnect into a stored "connected".
void settleConnection(Json& state, std::int64_t nowMs);

// Stored usage plus what the running connection has transferred so far.
double usedBytes(const Json& state, std::int64_t nowMs);

// Adds the running connection's transfer to the stored usage and counts on from now.
void foldUsage(Json& state, std::int64_t nowMs);

bool isSignedIn(const Json& state);

// Membership active: allowed, and not past its end date.
bool accessAllowed(const Json& state, std::int64_t nowMs);

std::string connectionState(const Json& state);

std::string randomHex(int bytes);

// A value different from `previous`, for session revisions and login events.
Json nextCounter(const Json& previous);

} // namespace agentsim
