#pragma once

#include "json_util.h"
#include "scenario.h"

#include <cstdint>
#include <optional>
#include <string>

// The browser sign-in: a state nonce handed out with the authorisation page and checked when the
// deep link comes back.
namespace agentsim {

inline constexpr const char* kDeepLinkPrefix = "com.travaline.windows:/authorize?";

// Starts a sign-in and returns the address of the authorisation page.
std::string beginLogin(Json& state, std::int64_t nowMs, const Timing& timing);

// Signs in with the deep link, or returns the error code of a link that does not complete the
// sign-in that is waiting.
std::optional<std::string> completeLogin(Json& state, std::int64_t nowMs, const std::string& uri);

// The state nonce of the sign-in that is waiting and not yet expired, if there is one.
std::optional<std::string> waitingLoginNonce(const Json& state, std::int64_t nowMs);

// The deep link the browser would hand back for the waiting sign-in, if there is one.
std::optional<std::string> deepLinkForWaitingLogin(const Json& state, std::int64_t nowMs);

// Disconnects and signs out.
void logout(Json& state, std::int64_t nowMs);

} // namespace agentsim
