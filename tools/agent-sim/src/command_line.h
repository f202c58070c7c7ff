#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace agentsim {

enum class Mode { UiBridge, ShowWindow, DeepLink, Reset, Help };

struct CommandLine {
    Mode mode = Mode::Help;
    // From "--scenario <file>", else from TRAVALINE_AGENT_SIM_SCENARIO; empty for none.
    QString scenarioPath;
};

// The arguments without the program name. Returns none, with the reason, for anything else than
// an optional "--scenario <file>" followed by exactly one mode.
std::optional<CommandLine> parseCommandLine(const QStringList& arguments, QString* problem);

QString usageText();

} // namespace agentsim
