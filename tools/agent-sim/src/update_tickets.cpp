/*
 * Keeps granted update tickets as a bounded list inside the JSON state. Recording rebuilds the
 * list without expired entries, and checking searches it without changing it; both judge expiry by
 * the time the caller passes in.
 */
#include "update_tickets.h"

#include <algorithm>

namespace agentsim {

namespace {

// A user asks for a few grants a day; this many live ones are more than any test or demo needs.
constexpr std::size_t kMaxTickets = 32;

// A time that is not an integer counts as 0, so the entry is expired for any positive nowMs.
std::int64_t expiry(const Json& entry) {
    const Json& at = member(entry, "expires_at_ms");
    return at.is_number_integer() ? at.get<std::int64_t>() : 0;
}

} // namespace

void recordTicket(Json& state, const std::string& ticket, std::int64_t expiresAtMs,
                  std::int64_t nowMs) {
    Json kept = Json::array();
    const Json& tickets = member(state, "update_tickets");
    if (tickets.is_array()) {
        for (const Json& entry : tickets) {
            if (expiry(entry) > nowMs)
                kept.push_back(entry);
        }
    }
    kept.push_back({{"ticket", ticket}, {"expires_at_ms", expiresAtMs}});
    // Trimming follows the append, so the newest ticket stays: 32 live entries plus one make 33,
    // and the one at the front goes.
    while (kept.size() > kMaxTickets)
        kept.erase(kept.begin());
    state["update_tickets"] = std::move(kept);
}

bool ticketGranted(const Json& state, const std::string& ticket, std::int64_t nowMs) {
    const Json& tickets = member(state, "update_tickets");
    if (ticket.empty() || !tickets.is_array())
        return false;
    return std::ranges::any_of(tickets, [&](const Json& entry) {
        const Json& text = member(entry, "ticket");
        // The expiry instant itself is too late: a ticket expiring at 1000 is refused when nowMs
        // is 1000.
        return text.is_string() && text.get<std::string>() == ticket && expiry(entry) > nowMs;
    });
}

} // namespace agentsim
