#include "update_flow/update_flow.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "state/app_state.h"
#include "state/inbox_record.h"
#include "update_flow/json_to_variant.h"

namespace travaline {

UpdateFlow::UpdateFlow(AppState& state, MethodChannel& channel, Screen screen, QObject* parent)
    : QObject(parent), state(state), channel(channel), screen(std::move(screen)) {}

QCoro::Task<> UpdateFlow::installUpdate() {
    if (screen.inProgress() || !state.updateRelease() || !state.signedIn())
        co_return;
    const AppState::SignInMark signIn = state.signInMark();
    // The entry to mark read is the one offered now, even if the offer is withdrawn later.
    const std::string entryId = updateEntryId(*state.updateRelease());

    const bool accepted = co_await screen.askConsent();
    if (!accepted || !screen.shown() || !state.sameSignIn(signIn))
        co_return;

    screen.setInProgress(true);
    bool handedOver = false;
    try {
        Json grant = co_await state.agent.call("update_grant");
        if (!screen.shown() || !state.sameSignIn(signIn)) {
            // The sign-in changed meanwhile: end quietly.
            if (screen.shown())
                screen.setInProgress(false);
            co_return;
        }
        grant["language"] = state.language();
        const MethodChannel::Reply reply =
            co_await channel.callRunner(QStringLiteral("installUpdate"), jsonToVariant(grant));
        if (reply.ok) {
            co_await state.markRead(entryId);
            handedOver = true;
        }
    } catch (...) {
        // Every failure of the hand-over gets the one message below.
    }
    // After a hand-over the flag stays set: the runner's dialog is open and decides.
    if (!handedOver && screen.shown()) {
        screen.setInProgress(false);
        screen.showFailure();
    }
}

QCoro::Task<std::optional<std::string>> checkForUpdates(AppState& state,
                                                        std::function<bool()> shown) {
    const bool loaded = co_await state.inbox();
    if (!shown())
        co_return std::nullopt;
    if (loaded && state.channelReady()) {
        if (state.updateRelease())
            co_return std::nullopt;
        co_return "up_to_date";
    }
    co_return "update_check_failed";
}

} // namespace travaline
