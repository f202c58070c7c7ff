/*
 * Builds the record that describes the service as it stands at nowMs. snapshotRecord settles a due
 * connection and expires an overdue login on copies, so the stored state stays as it was; it then
 * adds diagnostics unless disconnected, and the account only when signed in. Phase, response time
 * and usage are computed from nowMs and the stored values, so equal inputs give equal records.
 */
#include "snapshot.h"

#include "service_state.h"

#include <string>

namespace agentsim {

namespace {

// Which step of a connect or reconnect the agent is in, by the share of its time that has passed.
std::string transitionPhase(const std::string& state, const Json& connection, std::int64_t nowMs) {
    // Missing stamps count as now. With both missing the span is 0, progress becomes 1.0 and the
    // last phase is reported, without a division by zero.
    const std::int64_t startedAt = integerOr(connection, "started_at_ms", nowMs);
    const std::int64_t readyAt = integerOr(connection, "ready_at_ms", nowMs);
    const std::int64_t span = readyAt - startedAt;
    const double progress =
        span > 0 ? static_cast<double>(nowMs - startedAt) / static_cast<double>(span) : 1.0;
    if (state == "reconnecting") {
        return progress < 0.5 ? "starting_tunnel" : "checking_tunnel";
    }
    // A connect has three equal parts and a reconnect two. For a connect of 2000 ms, 500 ms gives
    // "fetching_config", 1000 ms "starting_tunnel" and 1500 ms "checking_tunnel".
    if (progress < 1.0 / 3.0) {
        return "fetching_config";
    }
    return progress < 2.0 / 3.0 ? "starting_tunnel" : "checking_tunnel";
}

// Varies from second to second like a measured round trip, yet every instance agrees on it.
std::int64_t responseMs(std::int64_t nowMs) {
    const std::int64_t second = nowMs / 1000;
    // Adding 47 before the second remainder keeps the result from 0 to 46 even for a negative
    // time, so the value lies from 38 to 84. Second 1 gives 7919 % 47 = 23, hence 61.
    return 38 + (second * 7919 % 47 + 47) % 47;
}

Json diagnostics(const std::string& state, const Json& connection, std::int64_t nowMs) {
    Json result = Json::object();
    if (state == "connecting" || state == "reconnecting") {
        result["phase"] = transitionPhase(state, connection, nowMs);
    }
    result["mode"] = stringOr(connection, "mode", "tunnel");
    result["edge"] = "edge-fra-2";
    if (state == "connected") {
        result["connected_at"] = member(connection, "connected_at");
        result["response_ms"] = responseMs(nowMs);
    }
    return result;
}

Json accountView(const Json& state, std::int64_t nowMs) {
    const Json& account = member(state, "account");
    const Json& access = member(account, "access");
    const Json& usage = member(account, "usage");
    Json usageView = {{"used_bytes", static_cast<std::int64_t>(usedBytes(state, nowMs))},
                      {"limit_bytes", member(usage, "limit_bytes")}};
    // resets_at is left out when null, while expires_at below is passed on even as null.
    if (!member(usage, "resets_at").is_null()) {
        usageView["resets_at"] = member(usage, "resets_at");
    }
    return {
        {"email", member(account, "email")},
        {"access",
         {{"allowed", accessAllowed(state, nowMs)}, {"expires_at", member(access, "expires_at")}}},
        {"usage", std::move(usageView)}};
}

} // namespace

Json snapshotRecord(const Json& storedState, std::int64_t nowMs) {
    Json state = storedState;
    // This must come before the reads below: they would otherwise report a finished connect as
    // still running, and connection refers into this copy, which is not changed again.
    settleConnection(state, nowMs);
    const Json& connection = member(state, "connection");
    const std::string connState = connectionState(state);
    const bool connected = connState == "connected";

    Json loginState = member(state, "login_state");
    Json loginError = member(state, "login_error");
    const Json& expiresAt = member(member(state, "login"), "expires_at_ms");
    // An overdue login is only reported as expired; the stored one still says "waiting". The limit
    // is inclusive, so a login that expires at 5000 is already expired at 5000.
    if (loginState == "waiting" && expiresAt.is_number() &&
        nowMs >= expiresAt.get<std::int64_t>()) {
        loginState = nullptr;
        loginError = "login_expired";
    }

    // connected_at and response_ms are present in any state but null unless connected, so readers
    // find the same members each time.
    Json record = {
        {"session_revision", member(state, "session_revision")},
        {"signed_in", isSignedIn(state)},
        {"state", connState},
        {"connection_mode", stringOr(connection, "mode", "tunnel")},
        {"proxy_recovery_required", isTrue(state, "proxy_recovery_required")},
        {"connected_at", connected ? member(connection, "connected_at") : Json()},
        {"response_ms", connected ? Json(responseMs(nowMs)) : Json()},
    };
    // Added after settling, so a connect that is just due appears here as "connected" with a
    // response time and without a phase.
    if (connState != "disconnected") {
        record["diagnostics"] = diagnostics(connState, connection, nowMs);
    }
    record["login_state"] = loginState;
    record["login_event"] = member(state, "login_event");
    record["login_error"] = loginError;
    record["error"] = member(state, "error");
    record["theme"] = stringOr(state, "theme", "system");
    record["language"] = stringOr(state, "language", "en");
    if (isSignedIn(state)) {
        record["account"] = accountView(state, nowMs);
    }
    return record;
}

} // namespace agentsim
