/*
 * Maps the shell's client state to what the connection view shows and sends the view's choices
 * back as agent actions. Values are computed when read; only the list of modes is also kept, to
 * tell whether its words have changed. A press or a choice stores nothing here: it goes out
 * through the client state's `action`, and the view follows once the shell announces a change.
 */
#include "shell/panels/connection_panel.h"

#include "shell/desktop_shell_state.h"
#include "shell/panels/panel_rules.h"
#include "shell/shell_rules.h"
#include "state/app_state.h"
#include "state/json_members.h"

#include <QVariantMap>

namespace travaline {

namespace {

const QString kNoValue = QStringLiteral("\u2014");

} // namespace

// `shell` must stay declared before `shownModes`, since modes() already reads the catalogue
// through it during construction.
ConnectionPanel::ConnectionPanel(DesktopShellState& shell, Clock now)
    : shell(shell), now(std::move(now)), shownModes(modes()) {
    connect(&shell, &DesktopShellState::changed, this, [this] {
        emit changed();
        // Compared by content, so a state change that leaves the words alone does not rebuild the
        // selector. The new list is stored before the signal, so a nested change compares against
        // it.
        if (QVariantList next = modes(); next != shownModes) {
            shownModes = std::move(next);
            emit modesChanged();
        }
    });
}

QVariantList ConnectionPanel::modes() const {
    QVariantList segments;
    // One word serves four ends: "tunnel" is the value chooseMode() gets back, the glyph's name,
    // and the stem of the keys "mode_tunnel" and "mode_tunnel_hint". A new mode must be added to
    // chooseMode() too.
    for (const char* value : {"tunnel", "proxy"}) {
        const std::string key = std::string("mode_") + value;
        segments.append(QVariantMap{
            {QStringLiteral("value"), QString::fromLatin1(value)},
            {QStringLiteral("label"), shell.t(key)},
            {QStringLiteral("glyph"), QString::fromLatin1(value)},
            {QStringLiteral("tooltip"), shell.t(key + "_hint")},
        });
    }
    return segments;
}

QString ConnectionPanel::mode() const {
    return QString::fromStdString(shell.state().connectionMode());
}

bool ConnectionPanel::modeEnabled() const {
    return !shell.state().busy();
}

QString ConnectionPanel::caption() const {
    return shell.t("automatic");
}

QString ConnectionPanel::modeGroupName() const {
    return shell.t("connection_mode");
}

bool ConnectionPanel::connected() const {
    return shell.state().connection() == "connected";
}

bool ConnectionPanel::inTransition() const {
    return isInTransition(shell.state().connection());
}

bool ConnectionPanel::accessAllowed() const {
    return flagMember(shell.state().access(), "allowed");
}

QString ConnectionPanel::buttonTooltip() const {
    return shell.t(buttonCommand());
}

// While connected or changing, the button stays usable without access, so a user whose access
// ended can still disconnect; connecting needs access. Busy disables both.
bool ConnectionPanel::buttonEnabled() const {
    return connectButton(shell.state().connection(), accessAllowed(), shell.state().busy()).enabled;
}

std::string ConnectionPanel::buttonCommand() const {
    return connectButton(shell.state().connection(), accessAllowed(), shell.state().busy()).command;
}

QString ConnectionPanel::status() const {
    return shell.t(shell.state().connection());
}

QString ConnectionPanel::phase() const {
    const Json& diagnostics = memberOrNull(shell.state().snapshot(), "diagnostics");
    if (!inTransition() || !diagnostics.is_object())
        return {};
    const Json& phase = memberOrNull(diagnostics, "phase");
    // The agent's phase is itself a catalogue key; a null one falls back to "checking_tunnel".
    return shell.t(phase.is_null() ? std::string("checking_tunnel") : textOf(phase));
}

QString ConnectionPanel::responseLabel() const {
    return shell.t("response");
}

QString ConnectionPanel::response() const {
    const Json& milliseconds = memberOrNull(shell.state().snapshot(), "response_ms");
    if (milliseconds.is_null())
        return kNoValue;
    return shell.figure(QString::fromStdString(textOf(milliseconds)) + QStringLiteral(" ms"));
}

QString ConnectionPanel::durationLabel() const {
    return shell.t("duration");
}

QString ConnectionPanel::duration() const {
    if (!connected())
        return kNoValue;
    const Json& connectedAt = memberOrNull(shell.state().snapshot(), "connected_at");
    // Connected 3725 seconds ago reads "1:02:05"; a start time that is not a number counts as zero
    // seconds, "0:00:00".
    return shell.figure(elapsedText(elapsedSeconds(connectedAt, now())));
}

bool ConnectionPanel::accountLinkShown() const {
    return !accessAllowed();
}

QString ConnectionPanel::accountLink() const {
    return shell.t("account");
}

void ConnectionPanel::chooseMode(const QString& chosen) {
    if (!modeEnabled() || chosen == mode())
        return;
    if (chosen != u"tunnel" && chosen != u"proxy")
        return;
    shell.state().action("connection_mode", Json{{"mode", chosen.toStdString()}});
}

void ConnectionPanel::pressButton() {
    // The command is worked out at the press, from the same state that enables the button.
    if (buttonEnabled())
        shell.state().action(buttonCommand());
}

void ConnectionPanel::openAccount() {
    shell.select(static_cast<int>(Section::Account));
}

} // namespace travaline
