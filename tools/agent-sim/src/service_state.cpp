/*
 * Builds the simulated service's JSON state and derives its time-dependent parts from stored
 * timestamps and the caller's nowMs. freshState sets the defaults, applies the scenario and
 * completes the connection times; settleConnection later turns a transition that is due into
 * "connected". usedBytes and foldUsage go by the stored connection state, so a due transition has
 * to be settled first for its traffic to count.
 */
#include "service_state.h"

#include "time_util.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <algorithm>

namespace agentsim {

namespace {

// Kept in 64 bits because multiples of it grow large: 30 days are 2,592,000,000 ms, more than a
// signed 32-bit integer holds.
constexpr std::int64_t kDayMs = 24LL * 60 * 60 * 1000;
constexpr std::int64_t kGiB = 1024LL * 1024 * 1024;

bool isTransition(const std::string& state) {
    return state == "connecting" || state == "reconnecting";
}

// A scenario may name a state without its timestamps; fill them so the timeline is defined.
void completeConnection(Json& state, std::int64_t nowMs, const Timing& timing) {
    Json& connection = objectMember(state, "connection");
    const std::string current = connectionState(state);
    // Without a numeric ready time both stamps are set, even if the scenario gave a start.
    // Connecting at 10000 with connectMs 2000 is ready at 12000.
    if (isTransition(current) && !member(connection, "ready_at_ms").is_number()) {
        connection["started_at_ms"] = nowMs;
        connection["ready_at_ms"] =
            nowMs + (current == "connecting" ? timing.connectMs : timing.reconnectMs);
    }
    if (current == "connected") {
        if (!member(connection, "connected_at").is_number()) {
            connection["connected_at"] = nowMs / 1000;
        }
        if (!member(connection, "usage_from_ms").is_number()) {
            connection["usage_from_ms"] = nowMs;
        }
    }
}

} // namespace

Json freshState(std::int64_t nowMs, const Json& overrides, const Timing& timing) {
    Json state = {
        {"signed_in", false},
        {"session_revision", 1},
        {"login_event", 0},
        {"login_state", nullptr},
        {"login_error", nullptr},
        {"error", nullptr},
        {"proxy_recovery_required", false},
        {"theme", "system"},
        {"language", "en"},
        {"account",
         {{"email", "alex.morgan@example.com"},
          {"access", {{"allowed", true}, {"expires_at", isoUtc(nowMs + 30 * kDayMs)}}},
          {"usage",
           {{"used_bytes", 73 * kGiB / 10},
            {"limit_bytes", 50 * kGiB},
            {"resets_at", startOfNextMonthUtc(nowMs)}}}}},
        {"connection", {{"state", "disconnected"}, {"mode", "tunnel"}}},
        {"login", {{"nonce", nullptr}, {"expires_at_ms", nullptr}}},
        {"inbox",
         {{"scope", randomHex(8)},
          {"seen", Json::array()},
          {"messages", nullptr},
          {"release", nullptr},
          {"channel_ready", true}}},
        {"bridges", Json::array()},
    };
    // A merge patch joins objects member by member, replaces arrays whole and removes a member
    // given as null. The connection is completed only afterwards, because the scenario may have
    // changed its state.
    state.merge_patch(overrides);
    completeConnection(state, nowMs, timing);
    return state;
}

void settleConnection(Json& state, std::int64_t nowMs) {
    Json& connection = objectMember(state, "connection");
    // A transition without a ready time counts as due at 0, so it ends at the first call.
    const std::int64_t readyAt = integerOr(connection, "ready_at_ms", 0);
    if (!isTransition(connectionState(state)) || nowMs < readyAt) {
        return;
    }
    connection["state"] = "connected";
    // The connection dates from readyAt, not from now, so the result is the same however late a
    // process looks. Ready at 12000 and settled at 15000 gives connected_at 12, with three seconds
    // of traffic already counted.
    connection["connected_at"] = readyAt / 1000;
    connection["usage_from_ms"] = readyAt;
    connection.erase("started_at_ms");
    connection.erase("ready_at_ms");
}

double usedBytes(const Json& state, std::int64_t nowMs) {
    const Json& usage = member(member(state, "account"), "usage");
    const Json& stored = member(usage, "used_bytes");
    const double base = stored.is_number() ? stored.get<double>() : 0.0;
    if (connectionState(state) != "connected") {
        return base;
    }
    const std::int64_t from = integerOr(member(state, "connection"), "usage_from_ms", nowMs);
    // A start that lies in the future, as after a clock change, counts as no traffic instead of
    // lowering the total. An elapsed time of 1500 ms gives 393216 bytes.
    const std::int64_t elapsedMs = std::max<std::int64_t>(0, nowMs - from);
    // Whole bytes, as a counter of transferred data has.
    const std::int64_t sentBytes = elapsedMs * kUsageBytesPerSecond / 1000;
    return base + static_cast<double>(sentBytes);
}

void foldUsage(Json& state, std::int64_t nowMs) {
    if (connectionState(state) != "connected") {
        return;
    }
    // The total is taken before usage_from_ms moves to now; the other way round, the traffic since
    // the last fold would be lost.
    const double used = usedBytes(state, nowMs);
    Json& usage = objectMember(objectMember(state, "account"), "usage");
    usage["used_bytes"] = static_cast<std::int64_t>(used);
    objectMember(state, "connection")["usage_from_ms"] = nowMs;
}

bool isSignedIn(const Json& state) {
    return isTrue(state, "signed_in");
}

bool accessAllowed(const Json& state, std::int64_t nowMs) {
    const Json& access = member(member(state, "account"), "access");
    if (!isTrue(access, "allowed")) {
        return false;
    }
    const Json& expiresAt = member(access, "expires_at");
    // Access without an end date stays open, and so does one whose date parseIso turns into a
    // negative number. Otherwise access stops exactly at the end time.
    if (!expiresAt.is_string()) {
        return true;
    }
    const std::int64_t end = parseIso(expiresAt.get<std::string>());
    return end < 0 || nowMs < end;
}

std::string connectionState(const Json& state) {
    return stringOr(member(state, "connection"), "state", "disconnected");
}

std::string randomHex(int bytes) {
    QByteArray raw(bytes, Qt::Uninitialized);
    // Each byte takes one generated value, and hex doubles the length: 8 bytes give 16 characters.
    QRandomGenerator::system()->generate(raw.begin(), raw.end());
    return raw.toHex().toStdString();
}

Json nextCounter(const Json& previous) {
    // A 4 becomes 5; null or any other value that is not an integer gives 1.
    if (previous.is_number_integer()) {
        return previous.get<std::int64_t>() + 1;
    }
    return 1;
}

} // namespace agentsim
