/*
 * Turns the usage record in the shell's state into the texts and bar fill of a usage display.
 * Nothing is cached, so the shell's change signal is simply passed on and bindings read everything
 * again.
 */
#include "shell/panels/usage_block.h"

#include "shell/desktop_shell_state.h"
#include "shell/panels/panel_rules.h"
#include "state/app_state.h"
#include "state/json_members.h"

namespace travaline {

UsageBlock::UsageBlock(DesktopShellState& shell) : shell(shell) {
    connect(&shell, &DesktopShellState::changed, this, &UsageBlock::changed);
}

double UsageBlock::used() const {
    const Json& bytes = memberOrNull(shell.state().usage(), "used_bytes");
    return bytes.is_number() ? bytes.get<double>() : 0;
}

// No number means unlimited, which differs from a limit of 0: value() then shows an amount of 0,
// though fill() is 0 in both cases.
std::optional<double> UsageBlock::limit() const {
    const Json& bytes = memberOrNull(shell.state().usage(), "limit_bytes");
    if (!bytes.is_number())
        return std::nullopt;
    return bytes.get<double>();
}

QString UsageBlock::label() const {
    return shell.t("usage");
}

QString UsageBlock::value() const {
    const std::optional<double> allowance = limit();
    const QString total = allowance ? shell.data(*allowance) : shell.t("unlimited");
    return shell.figure(shell.data(used()) + QStringLiteral(" / ") + total);
}

double UsageBlock::fill() const {
    return usageFill(used(), limit());
}

bool UsageBlock::resetsShown() const {
    return !memberOrNull(shell.state().usage(), "resets_at").is_null();
}

QString UsageBlock::resets() const {
    // Without this check the "renews" label would stand there with no reset time behind it.
    if (!resetsShown())
        return {};
    const Json& resetsAt = memberOrNull(shell.state().usage(), "resets_at");
    return shell.t("renews") + QStringLiteral(": ") + shell.figure(shell.date(resetsAt));
}

} // namespace travaline
