/*
 * Edits the connection part of the state as a timeline: a transition stores its start and end
 * times, and no timer runs here. The public changes first call settleConnection, so they decide on
 * a state brought up to nowMs.
 */
#include "connection.h"

#include "service_state.h"

#include <algorithm>

namespace agentsim {

namespace {

// Erases the marks of the earlier connection, so foldUsage has to run before this when a live
// connection is being replaced.
void beginTransition(Json& state, const char* name, std::int64_t nowMs, std::int64_t durationMs) {
    Json& connection = objectMember(state, "connection");
    connection["state"] = name;
    connection["started_at_ms"] = nowMs;
    connection["ready_at_ms"] = nowMs + durationMs;
    connection.erase("connected_at");
    connection.erase("usage_from_ms");
}

} // namespace

void startConnect(Json& state, std::int64_t nowMs, const Timing& timing) {
    settleConnection(state, nowMs);
    if (connectionState(state) != "disconnected") {
        return;
    }
    state["error"] = nullptr;
    beginTransition(state, "connecting", nowMs, timing.connectMs);
    // With a duration of 0, ready_at_ms equals nowMs, so the new transition is already due at this
    // second call.
    settleConnection(state, nowMs);
}

void disconnect(Json& state, std::int64_t nowMs) {
    settleConnection(state, nowMs);
    // Must precede the loop below, which erases usage_from_ms and connected_at.
    foldUsage(state, nowMs);
    Json& connection = objectMember(state, "connection");
    connection["state"] = "disconnected";
    for (const char* key : {"started_at_ms", "ready_at_ms", "connected_at", "usage_from_ms"}) {
        connection.erase(key);
    }
    state["error"] = nullptr;
}

void changeMode(Json& state, std::int64_t nowMs, const std::string& mode, const Timing& timing) {
    settleConnection(state, nowMs);
    Json& connection = objectMember(state, "connection");
    if (stringOr(connection, "mode", "tunnel") == mode) {
        return;
    }
    // Stored in any state; only a connected one also has to reconnect.
    connection["mode"] = mode;
    if (connectionState(state) == "connected") {
        foldUsage(state, nowMs);
        beginTransition(state, "reconnecting", nowMs, timing.reconnectMs);
        settleConnection(state, nowMs);
    }
}

std::int64_t transitionRemainingMs(const Json& state, std::int64_t nowMs) {
    const std::string current = connectionState(state);
    if (current != "connecting" && current != "reconnecting") {
        return 0;
    }
    const std::int64_t readyAt = integerOr(member(state, "connection"), "ready_at_ms", nowMs);
    // An overdue end gives 0 rather than a negative wait, and a missing ready_at_ms counts as now.
    return std::max<std::int64_t>(0, readyAt - nowMs);
}

} // namespace agentsim
