#pragma once

#include "outcome.h"
#include "scenario.h"
#include "state_store.h"

#include "update_setup.h"

#include <QObject>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace agentsim {

// Carries out the agent's commands on the shared state. State-changing commands answer with the
// full snapshot, so the client shows their effect without waiting for its next poll.
class CommandHandlers : public QObject {
public:
    using Done = std::function<void(Outcome)>;

    CommandHandlers(StateStore& store, const Timing& timing, QObject* parent = nullptr);

    // Calls `done` exactly once: at once, or when a connection change has finished.
    void handle(const std::string& command, const Json& data, Done done);

    // Asked before each browser sign-in begins: whether the page it sends the browser to can be
    // served. When it cannot, the sign-in does not begin and fails as the service being out of
    // reach, since the browser would meet no page of this sign-in.
    void checkSignInPage(std::function<bool()> check) { signInPageReady_ = std::move(check); }

    // The setup program offered as an update, in the inbox and the grant, in place of the
    // state's release.
    void offerUpdate(UpdateOffer* offer) { updateOffer_ = offer; }

private:
    using Change = std::function<std::optional<std::string>(Json& state, std::int64_t nowMs)>;

    // Applies `change` under the lock; answers its error code or the resulting snapshot.
    Outcome transact(const Change& change);
    // Answers with a view of the state when signed in, else "authentication_required".
    Outcome
    inspectSignedIn(const std::function<Outcome(const Json& state, std::int64_t nowMs)>& view);
    void replyWhenSettled(Done done);

    Outcome beginLogin();
    Outcome completeLogin(const Json& data);
    void connect(Done done);
    void changeMode(const Json& data, Done done);
    Outcome preferences(const Json& data);
    Outcome markRead(const Json& data);
    Outcome inbox();
    Outcome grantUpdate();
    std::optional<UpdateSetup> offeredSetup();

    StateStore& store_;
    Timing timing_;
    std::function<bool()> signInPageReady_;
    UpdateOffer* updateOffer_ = nullptr;
};

} // namespace agentsim
