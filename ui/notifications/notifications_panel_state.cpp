#include "notifications/notifications_panel_state.h"

#include "shell/desktop_shell_state.h"
#include "shell/shell_rules.h"
#include "state/app_state.h"
#include "state/json_members.h"

#include <QMetaMethod>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace travaline {

NotificationsPanelState::NotificationsPanelState(DesktopShellState& shell,
                                                 MethodChannel& updateChannel, QObject* parent)
    : QObject(parent), shell(shell), state(shell.state()), list(shell),
      flow(state, updateChannel,
           UpdateFlow::Screen{
               [this] { return askConsent(); },
               [shown = QPointer<DesktopShellState>(&shell)] { return !shown.isNull(); },
               [this] { this->shell.showMessage(this->shell.t("update_failed")); },
               [this] { return this->shell.updateInProgress(); },
               [this](bool inProgress) { this->shell.setUpdateInProgress(inProgress); },
           }) {
    // The shell announces every change of the client state and of its own update flag.
    connect(&shell, &DesktopShellState::changed, this, [this] {
        list.sync();
        emit changed();
    });
}

QString NotificationsPanelState::refreshTooltip() const {
    return shell.t("refresh");
}

bool NotificationsPanelState::showEmpty() const {
    return state.inboxMessages().empty();
}

QString NotificationsPanelState::emptyText() const {
    return shell.t("empty");
}

bool NotificationsPanelState::showCheckForUpdates() const {
    return state.signedIn() && !state.updateRelease();
}

QString NotificationsPanelState::checkForUpdatesLabel() const {
    return shell.t("check_updates");
}

QString NotificationsPanelState::updateLabel() const {
    return shell.t("update_install");
}

QString NotificationsPanelState::consentTitle() const {
    return shell.t("update_title");
}

QString NotificationsPanelState::consentText() const {
    return shell.t("update_consent");
}

QString NotificationsPanelState::cancelLabel() const {
    return shell.t("cancel");
}

QString NotificationsPanelState::unreadText() const {
    return shell.t("unread");
}

QString NotificationsPanelState::markedReadText() const {
    return shell.t("marked_read");
}

bool NotificationsPanelState::panelShown() const {
    return shell.content() == contentName(Content::Notifications);
}

void NotificationsPanelState::refresh() {
    // Shows nothing on failure: the list keeps what it had.
    state.inbox();
}

void NotificationsPanelState::activate(int row) {
    const Json* message = list.entry(row);
    if (!message)
        return;
    if (isUpdateEntry(*message)) {
        installUpdate();
        return;
    }
    // An entry without an id has nothing the agent could mark.
    const Json& id = memberOrNull(*message, "id");
    if (!id.is_null())
        state.markRead(textOf(id));
}

void NotificationsPanelState::installUpdate() {
    runInstallUpdate();
}

void NotificationsPanelState::checkForUpdates() {
    runUpdateCheck();
}

QCoro::Task<> NotificationsPanelState::runInstallUpdate() {
    return flow.installUpdate();
}

QCoro::Task<> NotificationsPanelState::runUpdateCheck() {
    QPointer<NotificationsPanelState> self(this);
    // Named, not a temporary of the co_await expression: GCC 12 destroys those twice.
    std::function<bool()> shown = [self] { return self && self->panelShown(); };
    const auto message = co_await travaline::checkForUpdates(state, shown);
    if (message && self)
        shell.showMessage(shell.t(*message));
}

void NotificationsPanelState::answerConsent(bool yes) {
    // A late or repeated answer, such as the dialog closing after its button, is ignored.
    if (!asking)
        return;
    asking = false;
    emit consentAnswered(yes);
}

QCoro::Task<bool> NotificationsPanelState::askConsent() {
    // One dialog at a time; a second request while one is open is a no.
    if (asking)
        co_return false;
    // Without a view there is nobody to ask, and no answer would ever come.
    if (!isSignalConnected(QMetaMethod::fromSignal(&NotificationsPanelState::consentRequested)))
        co_return false;
    asking = true;
    // Listening starts before the question, so an answer given at once is not lost.
    auto answer = qCoro(this, &NotificationsPanelState::consentAnswered);
    emit consentRequested();
    co_return co_await std::move(answer);
}

} // namespace travaline
