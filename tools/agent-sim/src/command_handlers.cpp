/*
 * Maps command names to changes or views of the shared state and answers each through its Done
 * callback. Most commands pass a small change to transact, which applies it and takes the snapshot
 * inside one store update. Connecting and changing mode first make their change, then poll through
 * replyWhenSettled until the transition is over. The inbox and the update grant answer with
 * records of their own. Errors are short code strings, and a store that cannot be used is reported
 * as "service_unavailable".
 */
#include "command_handlers.h"

#include "connection.h"
#include "inbox.h"
#include "login.h"
#include "service_state.h"
#include "snapshot.h"
#include "time_util.h"
#include "update_grant.h"

#include <QTimer>

#include <algorithm>
#include <utility>

namespace agentsim {

namespace {

const char* const kStateUnavailable = "service_unavailable";

std::optional<std::string> requireSignedIn(const Json& state) {
    if (!isSignedIn(state)) {
        return "authentication_required";
    }
    return std::nullopt;
}

// The type is tested first, so a number, an object or null from the client is simply not a match.
bool isOneOf(const Json& value, std::initializer_list<const char*> choices) {
    return value.is_string() &&
           std::ranges::any_of(choices, [&](const char* choice) { return value == choice; });
}

} // namespace

// The store is held by reference and has to outlive this object; the timing is a copy.
CommandHandlers::CommandHandlers(StateStore& store, const Timing& timing, QObject* parent)
    : QObject(parent), store_(store), timing_(timing) {}

void CommandHandlers::handle(const std::string& command, const Json& data, Done done) {
    if (command == "snapshot") {
        // No change is made, but transact still runs it, because that is what builds the snapshot.
        done(transact([](Json&, std::int64_t) { return std::nullopt; }));
    } else if (command == "begin_login") {
        done(beginLogin());
    } else if (command == "complete_login") {
        done(completeLogin(data));
    } else if (command == "connect") {
        connect(std::move(done));
    } else if (command == "disconnect") {
        done(transact([](Json& state, std::int64_t now) {
            agentsim::disconnect(state, now);
            return std::nullopt;
        }));
    } else if (command == "connection_mode") {
        changeMode(data, std::move(done));
    } else if (command == "refresh") {
        // Changes nothing either; unlike "snapshot", it fails when nobody is signed in.
        done(transact([](Json& state, std::int64_t) { return requireSignedIn(state); }));
    } else if (command == "logout") {
        done(transact([](Json& state, std::int64_t now) {
            agentsim::logout(state, now);
            return std::nullopt;
        }));
    } else if (command == "preferences") {
        done(preferences(data));
    } else if (command == "inbox") {
        done(inbox());
    } else if (command == "mark_read") {
        done(markRead(data));
    } else if (command == "update_grant") {
        done(grantUpdate());
    } else {
        done(Outcome::failure("unknown_command"));
    }
}

// `change` returns an error code, or none for success. The snapshot is built in the same update
// and with the same `now` as the change, so no other process's change can come between them.
Outcome CommandHandlers::transact(const Change& change) {
    Outcome outcome;
    const bool stored = store_.update([&](Json& state) {
        const std::int64_t now = nowMs();
        if (auto error = change(state, now)) {
            outcome = Outcome::failure(*error);
        } else {
            outcome = Outcome::success(snapshotRecord(state, now));
        }
    });
    // An outcome set inside the callback counts only if the store reports success; otherwise the
    // client would be told of a change that was not kept.
    return stored ? outcome : Outcome::failure(kStateUnavailable);
}

Outcome
CommandHandlers::inspectSignedIn(const std::function<Outcome(const Json&, std::int64_t)>& view) {
    Outcome outcome;
    const bool read = store_.read([&](const Json& state) {
        if (auto error = requireSignedIn(state)) {
            outcome = Outcome::failure(*error);
        } else {
            outcome = view(state, nowMs());
        }
    });
    return read ? outcome : Outcome::failure(kStateUnavailable);
}

// Replies once no transition is under way. With 300 ms remaining it sets a 300 ms timer and then
// reads again: if the transition was prolonged meanwhile it waits once more, and if it was
// cancelled it replies with the state as it then is. The success reply therefore does not promise
// a connection; the client has to look at the snapshot.
void CommandHandlers::replyWhenSettled(Done done) {
    std::int64_t remaining = 0;
    Json record;
    const bool read = store_.read([&](const Json& state) {
        const std::int64_t now = nowMs();
        remaining = transitionRemainingMs(state, now);
        record = snapshotRecord(state, now);
    });
    if (!read) {
        done(Outcome::failure(kStateUnavailable));
    } else if (remaining > 0) {
        // Another process may move the timeline meanwhile, so the state is read afresh each time.
        QTimer::singleShot(
            std::chrono::milliseconds(remaining), Qt::PreciseTimer, this,
            [this, done = std::move(done)]() mutable { replyWhenSettled(std::move(done)); });
    } else {
        done(Outcome::success(std::move(record)));
    }
}

Outcome CommandHandlers::beginLogin() {
    // Asked before the state is touched, so a refused sign-in leaves no waiting one behind.
    // Without a registered check the sign-in goes ahead.
    if (signInPageReady_ && !signInPageReady_()) {
        return Outcome::failure(kStateUnavailable);
    }
    std::string url;
    Outcome outcome = transact([&](Json& state, std::int64_t now) {
        // The qualified name is needed: inside the class, the plain one would find the member
        // function. The address leaves through a captured variable because transact returns only
        // the snapshot.
        url = agentsim::beginLogin(state, now, timing_);
        return std::nullopt;
    });
    if (outcome.ok) {
        outcome.data["url"] = url;
    }
    return outcome;
}

Outcome CommandHandlers::completeLogin(const Json& data) {
    const Json& uri = member(data, "uri");
    // The type has to be checked before get<std::string>() below, which throws on anything but a
    // string.
    if (!uri.is_string()) {
        return Outcome::failure("invalid_request");
    }
    return transact([&](Json& state, std::int64_t now) {
        return agentsim::completeLogin(state, now, uri.get<std::string>());
    });
}

void CommandHandlers::connect(Done done) {
    const Outcome started = transact([this](Json& state, std::int64_t now) {
        if (auto error = requireSignedIn(state)) {
            return error;
        }
        // Access is tested only when a new connection would start. A connection already up or
        // under way is not refused here, and startConnect leaves it alone.
        if (connectionState(state) == "disconnected" && !accessAllowed(state, now)) {
            return std::optional<std::string>("access_unavailable");
        }
        agentsim::startConnect(state, now, timing_);
        // Spelled out rather than std::nullopt, since all returns of the lambda must deduce to the
        // same type.
        return std::optional<std::string>();
    });
    if (!started.ok) {
        done(started);
        return;
    }
    replyWhenSettled(std::move(done));
}

void CommandHandlers::changeMode(const Json& data, Done done) {
    const Json& mode = member(data, "mode");
    if (!isOneOf(mode, {"tunnel", "proxy"})) {
        done(Outcome::failure("invalid_request"));
        return;
    }
    const Outcome changed = transact([&](Json& state, std::int64_t now) {
        if (auto error = requireSignedIn(state)) {
            return error;
        }
        agentsim::changeMode(state, now, mode.get<std::string>(), timing_);
        return std::optional<std::string>();
    });
    // A failure is answered at once; waiting is only for a change that was stored.
    if (!changed.ok) {
        done(changed);
        return;
    }
    replyWhenSettled(std::move(done));
}

Outcome CommandHandlers::preferences(const Json& data) {
    const Json& theme = member(data, "theme");
    const Json& language = member(data, "language");
    // Both values are checked before either is stored, so "dark" with an unlisted language changes
    // nothing. No sign-in is required.
    if (!isOneOf(theme, {"system", "light", "dark"}) ||
        !isOneOf(language, {"en", "zh", "fa", "ar"})) {
        return Outcome::failure("invalid_request");
    }
    return transact([&](Json& state, std::int64_t) {
        state["theme"] = theme;
        state["language"] = language;
        return std::nullopt;
    });
}

Outcome CommandHandlers::markRead(const Json& data) {
    Json seen;
    Outcome outcome = transact([&](Json& state, std::int64_t) {
        if (auto error = requireSignedIn(state)) {
            return error;
        }
        return agentsim::markRead(state, data, seen);
    });
    // On success the snapshot from transact is replaced, so the reply holds only `seen`; an error
    // outcome passes through unchanged.
    if (outcome.ok) {
        outcome.data = {{"seen", seen}};
    }
    return outcome;
}

// None when no offer was registered or when the offer has no current setup; callers then fall back
// on the state alone.
std::optional<UpdateSetup> CommandHandlers::offeredSetup() {
    return updateOffer_ != nullptr ? updateOffer_->current() : std::nullopt;
}

Outcome CommandHandlers::inbox() {
    // Read before the lock: hashing a setup program of many megabytes must not hold the state.
    const std::optional<UpdateSetup> setup = offeredSetup();
    return inspectSignedIn([&setup](const Json& state, std::int64_t) {
        Json record = inboxRecord(state);
        if (setup)
            record["release"] = releaseOf(*setup);
        return Outcome::success(std::move(record));
    });
}

Outcome CommandHandlers::grantUpdate() {
    const std::optional<UpdateSetup> setup = offeredSetup();
    Outcome outcome;
    // Uses the store directly instead of transact because the reply is the grant, not a snapshot.
    // The setup was fetched above, outside the update, for the same reason as in inbox.
    const bool stored = store_.update([&](Json& state) {
        if (auto error = requireSignedIn(state)) {
            outcome = Outcome::failure(*error);
            return;
        }
        Json grant;
        if (auto error = updateGrant(state, nowMs(), setup, grant)) {
            outcome = Outcome::failure(*error);
        } else {
            outcome = Outcome::success(std::move(grant));
        }
    });
    return stored ? outcome : Outcome::failure(kStateUnavailable);
}

} // namespace agentsim
