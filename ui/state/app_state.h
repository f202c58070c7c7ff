#pragma once

#include "bridge/json.h"
#include "travaline_app_export.h"

#include <QObject>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace travaline {

class WindowsAgent;

// Poll delays: fast while the connection changes, steady otherwise.
struct PollPace {
    std::chrono::milliseconds fast{250};
    std::chrono::milliseconds steady{2000};
};

// The client's one observable state: the agent's last snapshot, the poll timer, one user
// action at a time, the inbox with its read marks and the last error code. Every change is
// announced by changed(); listeners run in the order they connected.
class TRAVALINE_APP_EXPORT AppState : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool signedIn READ signedIn NOTIFY changed)

public:
    explicit AppState(WindowsAgent& agent, PollPace pace = {}, QObject* parent = nullptr);

    // Fields, read by the views; only AppState writes them.
    WindowsAgent& agent;
    const Json& snapshot() const { return snapshotRecord; }
    const std::vector<Json>& inboxMessages() const { return messages; }
    const std::unordered_set<std::string>& seenIds() const { return seen; }
    const std::optional<Json>& updateRelease() const { return release; }
    bool channelReady() const { return channelIsReady; }
    const std::optional<std::string>& inboxScope() const { return scope; }
    const std::optional<std::string>& lastError() const { return error; }
    bool busy() const { return actionRunning; }
    bool loaded() const { return hasLoaded; }
    bool started() const { return pollingOn; }
    std::int64_t generation() const { return generationCounter; }
    const std::optional<std::string>& pendingAction() const { return runningAction; }
    // The delay of the armed poll timer, or nothing when none is armed.
    std::optional<std::chrono::milliseconds> pollDelay() const;

    // Views of the snapshot, with the protocol's defaults.
    bool signedIn() const;
    std::string connection() const;
    std::string connectionMode() const;
    std::string theme() const;
    std::string language() const;
    const Json& account() const;
    const Json& usage() const;
    const Json& access() const;
    int unread() const { return unreadCount; }
    bool localServiceUnavailable() const;

    // Taken when a request for the signed-in user is sent, so that a reply arriving after the
    // sign-in ended or changed can be told apart and dropped.
    struct SignInMark {
        Json revision;
        std::uint64_t inboxResets = 0;
    };
    SignInMark signInMark() const;
    // Still signed in, under an equal "session_revision", and no inbox reset since the mark. The
    // last covers a sign-out whose reply carried no snapshot: the snapshot still reads signed in
    // until the next poll, but the sign-in is over.
    bool sameSignIn(const SignInMark& mark) const;

    QCoro::Task<> start();
    QCoro::Task<> refresh();
    // The reply, or nothing when another action runs or the command failed.
    QCoro::Task<std::optional<Json>> action(std::string command, Json data = Json::object());
    // True when a fresh inbox was applied.
    QCoro::Task<bool> inbox();
    QCoro::Task<> markRead(std::string id);

signals:
    void changed();

private:
    void notify();
    void schedule();
    void resetInbox();
    void applySnapshot(Json record);
    void countUnread();
    const Json& sessionRevision() const;

    PollPace pace;
    Json snapshotRecord = Json::object();
    std::vector<Json> messages;
    std::unordered_set<std::string> seen;
    std::optional<Json> release;
    bool channelIsReady = false;
    std::optional<std::string> scope;
    std::optional<std::string> error;
    bool actionRunning = false;
    bool hasLoaded = false;
    bool refreshing = false;
    bool inboxLoading = false;
    bool pollingOn = false;
    std::int64_t generationCounter = 0;
    std::optional<std::string> runningAction;
    QTimer pollTimer;
    int unreadCount = 0;
    std::uint64_t inboxResets = 0;
};

} // namespace travaline
