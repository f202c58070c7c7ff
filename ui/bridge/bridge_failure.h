#pragma once

#include <string>

namespace travaline {

// The error code of every failed agent request; the UI shows it through the message catalogue.
struct BridgeFailure {
    std::string code;

    friend bool operator==(const BridgeFailure&, const BridgeFailure&) = default;
};

// The bridge's own code for every failure of the link itself: launch, pipe, time-out.
inline constexpr const char* kLocalServiceUnavailable = "local_service_unavailable";

} // namespace travaline
