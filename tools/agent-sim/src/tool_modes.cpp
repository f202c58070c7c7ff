/*
 * Runs the one-shot commands, each of which returns its process exit code. The scenario can script
 * how showing the window behaves; otherwise the answer comes from the shared store. The other two
 * commands print their result to standard output and report failures on standard error with code
 * 1.
 */
#include "bridge_registry.h"
#include "login.h"
#include "modes.h"
#include "platform.h"
#include "stream_writer.h"
#include "time_util.h"

#include <QThread>

#include <cstdio>

namespace agentsim {

int showWindow(const Scenario& scenario, StateStore& store) {
    // Runs before any scripted delay or exit, so a caller that does not drain standard error can
    // hold up everything after it.
    floodStandardError(scenario.stderrFloodBytes());
    if (const auto& scripted = scenario.showWindow()) {
        QThread::msleep(static_cast<unsigned long>(scripted->delayMs));
        // Never leaves the loop: a scripted hang lasts until the process is killed, and a scripted
        // exit code is then not reached.
        while (scripted->hang) {
            QThread::sleep(3600);
        }
        // Without a scripted code, the delay is followed by the ordinary check below.
        if (scripted->exitCode) {
            return *scripted->exitCode;
        }
    }
    // Raising the window is the client's own business; the agent reports whether one exists.
    return otherClientRunning(store, platform::parentProcessId()) ? 0 : 1;
}

int printDeepLink(StateStore& store) {
    std::optional<std::string> link;
    QString problem;
    // The link is copied out so that printing happens after the state lock is released. A failed
    // read and a missing sign-in both return 1 and differ only in the message.
    if (!store.read([&](const Json& state) { link = deepLinkForWaitingLogin(state, nowMs()); },
                    &problem)) {
        std::fprintf(stderr, "agent-sim: %s\n", qPrintable(problem));
        return 1;
    }
    if (!link) {
        std::fprintf(stderr, "agent-sim: no sign-in is waiting; press \"Sign in\" first\n");
        return 1;
    }
    std::printf("%s\n", link->c_str());
    return 0;
}

int resetState(StateStore& store) {
    QString problem;
    const bool reset = store.reset(
        // Running agents stay registered, so a client started before the reset is still found.
        [](const Json& old, Json& fresh) { fresh["bridges"] = member(old, "bridges"); }, &problem);
    if (!reset) {
        std::fprintf(stderr, "agent-sim: %s\n", qPrintable(problem));
        return 1;
    }
    std::printf("agent-sim: state reset (%s)\n", qPrintable(store.statePath()));
    return 0;
}

} // namespace agentsim
