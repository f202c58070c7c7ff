#pragma once

#include "json_util.h"

#include <cstdint>
#include <string>

namespace agentsim {

// The update tickets this state granted, kept in the shared state ("update_tickets") so that
// whichever agent serves the update feed knows them. Expired ones are dropped as new ones come.

void recordTicket(Json& state, const std::string& ticket, std::int64_t expiresAtMs,
                  std::int64_t nowMs);

bool ticketGranted(const Json& state, const std::string& ticket, std::int64_t nowMs);

} // namespace agentsim
