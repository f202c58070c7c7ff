#pragma once

#include <string>
#include <string_view>

namespace travaline {

// What the update framework is told about the feed, beside the request's own values.

// The feed's address on the service's web origin; it carries no query.
std::string AppcastUrl(std::string_view webOrigin);

// The Authorization header's value: the runner's scheme word, one space and the ticket.
std::string AuthorizationHeaderValue(std::string_view ticket);

// The framework's name for a UI language: Simplified Chinese needs its region, the others
// pass as they are.
std::string_view FeedLanguage(std::string_view language);

} // namespace travaline
