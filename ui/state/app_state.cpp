/*
 * Keeps the agent's last snapshot and the inbox, and runs the coroutines that update them. Polls
 * go through refresh, user commands through action, and both end by announcing the change and
 * re-arming the single-shot timer. Since other calls can run during each co_await, replies are
 * checked on return: generationCounter guards snapshots against newer actions, and SignInMark
 * guards inbox replies against a changed sign-in.
 */
#include "state/app_state.h"

#include "bridge/bridge_failure.h"
#include "bridge/windows_agent.h"
#include "state/inbox_record.h"
#include "state/json_members.h"

#include <exception>

namespace travaline {

AppState::AppState(WindowsAgent& agent, PollPace pace, QObject* parent)
    : QObject(parent), agent(agent), pace(pace) {
    pollTimer.setSingleShot(true);
    // The timer starts a refresh and does not wait for it.
    connect(&pollTimer, &QTimer::timeout, this, [this] { refresh(); });
}

std::optional<std::chrono::milliseconds> AppState::pollDelay() const {
    if (!pollTimer.isActive())
        return std::nullopt;
    // The full interval the timer was armed with, not the time left.
    return pollTimer.intervalAsDuration();
}

bool AppState::signedIn() const {
    return flagMember(snapshotRecord, "signed_in");
}
std::string AppState::connection() const {
    return textMember(snapshotRecord, "state", "disconnected");
}
std::string AppState::connectionMode() const {
    return textMember(snapshotRecord, "connection_mode", "tunnel");
}
std::string AppState::theme() const {
    return textMember(snapshotRecord, "theme", "system");
}
std::string AppState::language() const {
    return textMember(snapshotRecord, "language", "en");
}
// The reference points into the stored snapshot, so it must not be held across a co_await that may
// replace it.
const Json& AppState::account() const {
    return objectMember(snapshotRecord, "account");
}
const Json& AppState::usage() const {
    return objectMember(account(), "usage");
}
const Json& AppState::access() const {
    return objectMember(account(), "access");
}

bool AppState::localServiceUnavailable() const {
    return error == "local_service_unavailable" || error == "local_service_forbidden";
}

const Json& AppState::sessionRevision() const {
    return memberOrNull(snapshotRecord, "session_revision");
}

AppState::SignInMark AppState::signInMark() const {
    return {sessionRevision(), inboxResets};
}

bool AppState::sameSignIn(const SignInMark& mark) const {
    return signedIn() && mark.inboxResets == inboxResets &&
           sameJsonValue(sessionRevision(), mark.revision);
}

QCoro::Task<> AppState::start() {
    if (pollingOn)
        co_return;
    // Set before the refresh, because schedule() arms no timer while it is false.
    pollingOn = true;
    co_await refresh();
}

QCoro::Task<> AppState::refresh() {
    if (refreshing)
        co_return; // the running refresh re-arms the timer itself
    refreshing = true;
    // If this is 4 and an action starts during the call, the counter becomes 5 and the outcome,
    // snapshot or failure, is dropped.
    const std::int64_t requestedAt = generationCounter;
    std::exception_ptr unexpected;
    try {
        Json record = co_await agent.call("snapshot");
        // An action moved the state on meanwhile: this snapshot may be older than its reply.
        if (generationCounter == requestedAt)
            applySnapshot(std::move(record));
    } catch (const BridgeFailure& failure) {
        if (generationCounter == requestedAt) {
            error = failure.code;
            // A failed first poll counts as loaded too, so views can show the error.
            hasLoaded = true;
        }
    } catch (...) {
        // Kept until the flag is cleared and the timer re-armed; rethrowing here would leave
        // `refreshing` set and end the polling.
        unexpected = std::current_exception();
    }
    refreshing = false;
    notify();
    schedule();
    if (unexpected)
        std::rethrow_exception(unexpected);
}

void AppState::applySnapshot(Json record) {
    // Must compare before the snapshot is replaced. A new session or sign-in state makes the old
    // inbox invalid.
    if (!sameJsonValue(memberOrNull(record, "session_revision"), sessionRevision()) ||
        !sameJsonValue(memberOrNull(record, "signed_in"),
                       memberOrNull(snapshotRecord, "signed_in"))) {
        resetInbox();
    }
    snapshotRecord = std::move(record);
    // An answer shows the service is reachable again. Other error codes stay until the next action
    // clears them.
    if (localServiceUnavailable())
        error.reset();
    hasLoaded = true;
}

void AppState::schedule() {
    pollTimer.stop();
    if (!pollingOn)
        return;
    const std::string state = connection();
    const bool changing = state == "connecting" || state == "reconnecting";
    const bool connectionAction = runningAction == "connect" || runningAction == "disconnect" ||
                                  runningAction == "connection_mode";
    const bool recovering = flagMember(snapshotRecord, "proxy_recovery_required");
    // With the default pace, 250 ms while the connection is moving, a connection command runs or
    // recovery is required, otherwise 2000 ms.
    pollTimer.start(changing || connectionAction || recovering ? pace.fast : pace.steady);
}

QCoro::Task<std::optional<Json>> AppState::action(std::string command, Json data) {
    if (actionRunning)
        co_return std::nullopt;
    actionRunning = true;
    runningAction = command;
    // Outdates polls already on their way. The counter moves again on the reply and at the end, so
    // a poll that crosses either point is dropped, while one sent and answered during the command
    // still applies.
    ++generationCounter;
    error.reset();
    notify();
    schedule();

    std::optional<Json> result;
    std::exception_ptr unexpected;
    try {
        Json reply = co_await agent.call(command, std::move(data));
        ++generationCounter;
        // A reply with this member serves as a full snapshot, which saves waiting for the next
        // poll.
        if (reply.contains("signed_in"))
            snapshotRecord = reply;
        if (command == "logout" || command == "complete_login")
            resetInbox();
        result = std::move(reply);
    } catch (const BridgeFailure& failure) {
        error = failure.code;
    } catch (...) {
        unexpected = std::current_exception();
    }
    // Cleared before notify(), so a listener may start the next action from changed().
    actionRunning = false;
    runningAction.reset();
    ++generationCounter;
    notify();
    schedule();
    if (unexpected)
        std::rethrow_exception(unexpected);
    co_return result;
}

QCoro::Task<bool> AppState::inbox() {
    if (inboxLoading || !signedIn())
        co_return false;
    inboxLoading = true;
    const SignInMark requestedFor = signInMark();
    Json record;
    try {
        record = co_await agent.call("inbox");
    } catch (const BridgeFailure&) {
        inboxLoading = false;
        co_return false;
    }
    // The reply belongs to a sign-in that has ended or changed meanwhile.
    if (!sameSignIn(requestedFor)) {
        inboxLoading = false;
        co_return false;
    }
    InboxContent content = readInboxRecord(record);
    messages = std::move(content.messages);
    release = std::move(content.updateRelease);
    channelIsReady = content.channelReady;
    scope = std::move(content.scope);
    seen = std::move(content.seenIds);
    countUnread();
    notify();
    // Cleared after notify(), so a listener that calls inbox() from changed() gets false and
    // cannot start an endless reload.
    inboxLoading = false;
    co_return true;
}

QCoro::Task<> AppState::markRead(std::string id) {
    if (!scope)
        co_return; // marking needs the scope of a loaded inbox
    // A copy, since `scope` may be reset or replaced while the call runs.
    const std::string requestScope = *scope;
    const SignInMark requestedFor = signInMark();
    Json data = Json::object();
    data["ids"] = Json::array({id});
    data["scope"] = requestScope;
    Json reply;
    try {
        reply = co_await agent.call("mark_read", std::move(data));
    } catch (const BridgeFailure&) {
        co_return; // read marks come only from the agent; a failed mark changes nothing
    }
    if (!sameSignIn(requestedFor) || scope != requestScope)
        co_return;
    // The reply's list replaces the whole set; the new id is not added locally.
    seen = readIdList(reply, "seen");
    countUnread();
    notify();
}

void AppState::resetInbox() {
    messages = {};
    seen.clear();
    release.reset();
    channelIsReady = false;
    scope.reset();
    unreadCount = 0;
    // Makes marks taken earlier fail sameSignIn, even if the revision stays equal.
    ++inboxResets;
}

void AppState::countUnread() {
    int count = 0;
    for (const Json& message : messages) {
        const Json& id = memberOrNull(message, "id");
        // A message without a text id can never be marked, so it counts as unread.
        if (!id.is_string() || !seen.contains(id.get<std::string>()))
            ++count;
    }
    unreadCount = count;
}

void AppState::notify() {
    emit changed();
}

} // namespace travaline
