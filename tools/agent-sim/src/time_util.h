#pragma once

#include <cstdint>
#include <string>

namespace agentsim {

// Wall-clock milliseconds since the Unix epoch; every instance derives timelines from it.
std::int64_t nowMs();

// ISO 8601 in UTC with a "Z", whole seconds.
std::string isoUtc(std::int64_t msSinceEpoch);

// Milliseconds since the epoch of an ISO 8601 text; -1 when it does not parse.
std::int64_t parseIso(const std::string& text);

// Start of the next calendar month in UTC, as ISO 8601.
std::string startOfNextMonthUtc(std::int64_t msSinceEpoch);

} // namespace agentsim
