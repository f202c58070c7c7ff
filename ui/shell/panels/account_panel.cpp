/*
 * Turns the client state held by the shell into the texts and flags of the account view, and the
 * view's presses into agent actions, a web page or a clipboard copy. The panel caches nothing: its
 * getters read the shell's state afresh, and the shell's `changed`, passed on as the panel's own,
 * tells the view to read again. Refresh, billing and sign-out test their condition once more when
 * pressed, so a late press does nothing.
 */
#include "shell/panels/account_panel.h"

#include "product.h"
#include "shell/desktop_shell_state.h"
#include "shell/panels/panel_rules.h"
#include "state/app_state.h"
#include "state/json_members.h"

namespace travaline {

AccountPanel::AccountPanel(DesktopShellState& shell) : shell(shell) {
    connect(&shell, &DesktopShellState::changed, this, &AccountPanel::changed);
}

QString AccountPanel::email() const {
    return QString::fromStdString(textMember(shell.state().account(), "email", ""));
}

bool AccountPanel::shown() const {
    return shell.content() == u"account";
}

QString AccountPanel::identity() const {
    const QString address = email();
    return address.isEmpty() ? QStringLiteral("\u2014") : address;
}

// Follows the access flag alone: an end date in the past does not by itself show as inactive.
QString AccountPanel::membership() const {
    return shell.t(flagMember(shell.state().access(), "allowed") ? "active" : "inactive");
}

QString AccountPanel::expiresLabel() const {
    return shell.t("expires");
}

QString AccountPanel::expires() const {
    const Json& expiresAt = memberOrNull(shell.state().access(), "expires_at");
    if (expiresAt.is_null())
        return shell.t("unlimited");
    return shell.figure(shell.date(expiresAt));
}

QString AccountPanel::diagnosticsText() const {
    return shell.t("diagnostics");
}

QString AccountPanel::refreshText() const {
    return shell.t("refresh");
}

bool AccountPanel::refreshEnabled() const {
    return !shell.state().busy();
}

// Depends on the address, not on the membership, so an account whose membership is inactive can
// still reach billing.
bool AccountPanel::billingShown() const {
    return !email().isEmpty();
}

QString AccountPanel::billingText() const {
    return shell.t("billing");
}

QString AccountPanel::logoutText() const {
    return shell.t("logout");
}

QString AccountPanel::confirmLogoutTitle() const {
    return shell.t("confirm_logout");
}

QString AccountPanel::cancelText() const {
    return shell.t("cancel");
}

QString AccountPanel::diagnosticsReport() const {
    // The namespace is needed: inside the class the bare name finds this member, which takes no
    // arguments.
    return QString::fromStdString(travaline::diagnosticsReport(
        product::kVersion, shell.state().connection(), shell.state().snapshot()));
}

void AccountPanel::copyDiagnostics() {
    // "Report copied" only when it was, and only while the panel is still there to say so.
    if (shell.copyText(diagnosticsReport()) && shown())
        shell.showMessage(shell.t("copied"));
}

void AccountPanel::refresh() {
    if (refreshEnabled())
        shell.state().action("refresh");
}

void AccountPanel::openBilling() {
    if (billingShown())
        shell.open(QStringLiteral("/dashboard/billing/"));
}

// The content may have moved on while the confirmation was open; a yes given then is dropped.
void AccountPanel::answerSignOut(bool yes) {
    // The agent disconnects as signing out requires; the panel sends nothing else.
    if (yes && shown())
        shell.state().action("logout");
}

} // namespace travaline
