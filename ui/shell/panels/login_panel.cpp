/*
 * Runs the sign-in screen: a press sends "begin_login", waits for the reply without blocking, and
 * hands the address in it to the shell to open. The other methods read the shell's state at each
 * call.
 */
#include "shell/panels/login_panel.h"

#include "shell/desktop_shell_state.h"
#include "shell/panels/panel_rules.h"
#include "state/app_state.h"
#include "state/json_members.h"

#include <QPointer>
#include <QUrl>

namespace travaline {

LoginPanel::LoginPanel(DesktopShellState& shell) : shell(shell) {
    connect(&shell, &DesktopShellState::changed, this, &LoginPanel::changed);
}

QString LoginPanel::heading() const {
    return shell.t("welcome");
}

bool LoginPanel::waiting() const {
    const std::string state = textMember(shell.state().snapshot(), "login_state", "");
    return state == "waiting" || state == "working";
}

QString LoginPanel::waitingText() const {
    return waiting() ? shell.t("browser_login") : QString();
}

QString LoginPanel::buttonText() const {
    return shell.t("signin");
}

bool LoginPanel::buttonEnabled() const {
    // A sign-in under way keeps it enabled: pressing again begins a fresh one.
    return !shell.state().busy() && !shell.state().localServiceUnavailable();
}

QCoro::Task<> LoginPanel::signIn() {
    // The panel can be destroyed while the reply is awaited. The pointer then turns null, and it
    // must be tested before any member is used again.
    QPointer<LoginPanel> self(this);
    const std::optional<Json> reply = co_await shell.state().action("begin_login");
    if (!self || !reply)
        co_return;
    const Json& url = memberOrNull(*reply, "url");
    if (!url.is_string())
        co_return;
    const QString address = QString::fromStdString(url.get<std::string>());
    // The address must have the web origin's host and begin with its "/mobile/authorize/?" page.
    if (isAuthorizationAddress(address, shell.webOrigin()))
        shell.openUrl(QUrl(address, QUrl::StrictMode));
}

void LoginPanel::pressSignIn() {
    // The task is dropped on purpose: it starts at once and runs on without its handle.
    if (buttonEnabled())
        signIn();
}

} // namespace travaline
