/*
 * Runs one browser sign-in at a time, with all of its progress kept in the JSON state the caller
 * passes in. beginLogin stores a fresh nonce and a deadline and returns the page address;
 * completeLogin checks a returning deep link against them and either signs in or ends the wait
 * with an error code. Starting again overwrites the earlier nonce, so a link from the earlier page
 * no longer matches. Signing in and failing both advance login_event.
 */
#include "login.h"

#include "connection.h"
#include "service_state.h"

#include <QString>
#include <QUrl>
#include <QUrlQuery>

namespace agentsim {

namespace {

const char* const kRedirectUri = "com.travaline.windows:/authorize";

// Expiry is reported apart from the nonce so that completeLogin can answer login_expired instead
// of treating the sign-in as absent. The flag is written only when a nonce is returned, so callers
// set it to false first.
std::optional<std::string> waitingNonce(const Json& state, std::int64_t nowMs, bool* expired) {
    const Json& login = member(state, "login");
    const Json& nonce = member(login, "nonce");
    if (!nonce.is_string() || member(state, "login_state") != "waiting") {
        return std::nullopt;
    }
    // The deadline itself counts as expired: with 5000 stored, a call at 5000 is too late. Without
    // a numeric deadline the sign-in does not expire.
    const Json& expiresAt = member(login, "expires_at_ms");
    *expired = expiresAt.is_number() && nowMs >= expiresAt.get<std::int64_t>();
    return nonce.get<std::string>();
}

// Clearing the nonce makes a link work once: waitingNonce finds nothing for a second use.
void endWaiting(Json& state, const Json& error) {
    state["login_state"] = nullptr;
    state["login_error"] = error;
    state["login"] = {{"nonce", nullptr}, {"expires_at_ms", nullptr}};
}

// A sign-in that a link ended without signing in: the client comes to the front to show why,
// as it does for one that succeeded, so the user who returns from the browser sees the outcome.
std::optional<std::string> failWaiting(Json& state, const char* code) {
    endWaiting(state, code);
    state["login_event"] = nextCounter(member(state, "login_event"));
    return code;
}

} // namespace

std::string beginLogin(Json& state, std::int64_t nowMs, const Timing& timing) {
    const std::string nonce = randomHex(16);
    state["login"] = {{"nonce", nonce}, {"expires_at_ms", nowMs + timing.loginTimeoutMs}};
    state["login_state"] = "waiting";
    state["login_error"] = nullptr;

    QUrlQuery query;
    query.addQueryItem("client", "windows");
    query.addQueryItem("response_type", "code");
    // Encoded beforehand so that the colon and slash travel as %3A and %2F inside the value.
    query.addQueryItem("redirect_uri", QString::fromUtf8(QUrl::toPercentEncoding(kRedirectUri)));
    query.addQueryItem("state", QString::fromStdString(nonce));
    return std::string(TRAVALINE_SIM_WEB_ORIGIN) + "/mobile/authorize/?" +
           query.toString(QUrl::FullyEncoded).toStdString();
}

std::optional<std::string> completeLogin(Json& state, std::int64_t nowMs, const std::string& uri) {
    bool expired = false;
    const std::optional<std::string> nonce = waitingNonce(state, nowMs, &expired);
    const std::string prefix = kDeepLinkPrefix;
    if (!nonce) {
        // A stray or repeated link must not disturb the state of a finished sign-in.
        return "authentication_required";
    }
    if (uri.compare(0, prefix.size(), prefix) != 0) {
        return failWaiting(state, "authentication_required");
    }
    const QUrlQuery query(QString::fromStdString(uri.substr(prefix.size())));
    const std::string returnedState =
        query.queryItemValue("state", QUrl::FullyDecoded).toStdString();
    const bool denied = query.hasQueryItem("error");
    const bool hasCode = !query.queryItemValue("code").isEmpty();
    if (denied || !hasCode || returnedState != *nonce) {
        return failWaiting(state, "authentication_required");
    }
    // Tested last, so a late link with the wrong nonce gets authentication_required and only a
    // matching one gets login_expired.
    if (expired) {
        return failWaiting(state, "login_expired");
    }
    // Must come before the lines below, since it sets login_state to null and would wipe
    // "complete".
    endWaiting(state, nullptr);
    state["signed_in"] = true;
    state["login_state"] = "complete";
    state["session_revision"] = nextCounter(member(state, "session_revision"));
    state["login_event"] = nextCounter(member(state, "login_event"));
    objectMember(state, "inbox")["scope"] = randomHex(8);
    return std::nullopt;
}

std::optional<std::string> waitingLoginNonce(const Json& state, std::int64_t nowMs) {
    bool expired = false;
    std::optional<std::string> nonce = waitingNonce(state, nowMs, &expired);
    if (!nonce || expired) {
        return std::nullopt;
    }
    return nonce;
}

std::optional<std::string> deepLinkForWaitingLogin(const Json& state, std::int64_t nowMs) {
    const std::optional<std::string> nonce = waitingLoginNonce(state, nowMs);
    if (!nonce) {
        return std::nullopt;
    }
    return std::string(kDeepLinkPrefix) + "code=" + randomHex(16) + "&state=" + *nonce;
}

void logout(Json& state, std::int64_t nowMs) {
    disconnect(state, nowMs);
    endWaiting(state, nullptr);
    state["signed_in"] = false;
}

} // namespace agentsim
