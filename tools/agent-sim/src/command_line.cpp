/*
 * Turns the program's arguments into a mode and a scenario path, and holds the help text. The
 * option is consumed from the front of the list first, so that exactly one argument, the mode,
 * must be left.
 */
#include "command_line.h"

#include <QProcessEnvironment>

namespace agentsim {

// `problem` is written only on failure and must then point to a string.
std::optional<CommandLine> parseCommandLine(const QStringList& arguments, QString* problem) {
    CommandLine result;
    QStringList rest = arguments;
    // The environment gives the default, which the option below replaces.
    result.scenarioPath =
        QProcessEnvironment::systemEnvironment().value("TRAVALINE_AGENT_SIM_SCENARIO");
    // Recognised only in first place: "--help --scenario a.json" leaves three arguments and fails
    // below.
    if (!rest.isEmpty() && rest.first() == "--scenario") {
        // The next argument is taken as the file name whatever it looks like. "--scenario --help"
        // thus names a file "--help" and then fails with "no mode given".
        if (rest.size() < 2 || rest.at(1).isEmpty()) {
            *problem = "--scenario needs a file name";
            return std::nullopt;
        }
        result.scenarioPath = rest.at(1);
        rest = rest.mid(2);
    }
    if (rest.size() != 1) {
        *problem =
            rest.isEmpty() ? QString("no mode given") : "unexpected arguments: " + rest.join(' ');
        return std::nullopt;
    }
    const QString& mode = rest.first();
    if (mode == "--ui-bridge") {
        result.mode = Mode::UiBridge;
    } else if (mode == "--show-window") {
        result.mode = Mode::ShowWindow;
    } else if (mode == "--sim-deep-link") {
        result.mode = Mode::DeepLink;
    } else if (mode == "--sim-reset") {
        result.mode = Mode::Reset;
    } else if (mode == "--help") {
        result.mode = Mode::Help;
    } else {
        *problem = "unknown argument: " + mode;
        return std::nullopt;
    }
    return result;
}

// Written by hand, so a mode added to parseCommandLine has to be added here too.
QString usageText() {
    return QStringLiteral(
        "Travaline simulated local agent\n"
        "\n"
        "Usage: Travaline.Agent.exe [--scenario <file>] <mode>\n"
        "\n"
        "Modes:\n"
        "  --ui-bridge      serve JSON-line requests on standard input until it ends\n"
        "  --show-window    exit 0 when a client with a running agent exists, else 1\n"
        "  --sim-deep-link  print the deep link that finishes the sign-in now waiting\n"
        "  --sim-reset      forget the shared state (signed out, disconnected)\n"
        "  --help           show this text\n"
        "\n"
        "Environment:\n"
        "  TRAVALINE_AGENT_SIM_HOME      folder of the shared state\n"
        "  TRAVALINE_AGENT_SIM_SCENARIO  scenario file (when --scenario is not given)\n"
        "  TRAVALINE_AGENT_SIM_LOG       file to which every process appends its events\n"
        "  TRAVALINE_AGENT_SIM_PAGES     \"off\": serve no web pages (agents of separate states\n"
        "                                side by side, as in tests)\n");
}

} // namespace agentsim
