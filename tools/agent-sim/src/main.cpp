/*
 * Starts the simulator and turns every result into an exit code. main prepares the streams and the
 * log, then run parses the arguments, loads the scenario and hands over to the function of the
 * chosen mode. A bad command line or scenario gives 2, an exception that escapes run gives 1, and
 * otherwise the mode decides. The log's exit entry is written only when run returns.
 */
#include "command_line.h"
#include "modes.h"
#include "platform.h"
#include "request_log.h"
#include "scenario.h"
#include "service_state.h"
#include "state_store.h"
#include "time_util.h"

#include <QCoreApplication>
#include <QProcessEnvironment>

#include <cstdio>
#include <exception>

using namespace agentsim;

namespace {

int run(const QStringList& arguments, RequestLog& log) {
    QString problem;
    const std::optional<CommandLine> commandLine = parseCommandLine(arguments, &problem);
    if (!commandLine) {
        std::fprintf(stderr, "agent-sim: %s\nRun with --help for usage.\n", qPrintable(problem));
        return 2;
    }
    if (commandLine->mode == Mode::Help) {
        std::fputs(qPrintable(usageText()), stdout);
        return 0;
    }
    Scenario scenario;
    try {
        scenario = Scenario::fromFile(commandLine->scenarioPath);
    } catch (const ScenarioError& error) {
        std::fprintf(stderr, "agent-sim: scenario %s: %s\n", qPrintable(commandLine->scenarioPath),
                     error.what());
        return 2;
    }
    // The callback holds scenario by reference, so scenario must outlive store; declaring it first
    // ensures that, as locals are destroyed in reverse order.
    StateStore store(StateStore::defaultFolder(), [&scenario] {
        return freshState(nowMs(), scenario.initialState(), scenario.timing());
    });
    switch (commandLine->mode) {
    case Mode::UiBridge:
        return serveBridge(scenario, store, log);
    case Mode::ShowWindow:
        return showWindow(scenario, store);
    case Mode::DeepLink:
        return printDeepLink(store);
    case Mode::Reset:
        return resetState(store);
    // Already answered above, before a scenario is loaded; the case only keeps the switch
    // complete.
    case Mode::Help:
        break;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // A fault nobody foresaw ends the simulator with its reason, as its other failures do,
    // rather than with an abort.
    try {
        // Comes first so that no byte passes through the streams before they are set up.
        platform::prepareStandardStreams();
        QCoreApplication app(argc, argv);
        RequestLog log(QProcessEnvironment::systemEnvironment().value("TRAVALINE_AGENT_SIM_LOG"));
        const QStringList arguments = QCoreApplication::arguments().mid(1);
        log.started(arguments);
        const int code = run(arguments, log);
        log.exited(code);
        return code;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "agent-sim: %s\n", error.what());
        return 1;
    }
}
