#pragma once

#include "bridge/windows_agent.h"
#include "main/reveal_application.h"
#include "travaline_app_export.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace travaline {

class EngineHost;

// The product uses the defaults; tests point them at a simulator with shorter limits.
struct StartupOptions {
    QString agentProgram; // empty: the agent beside the executable
    std::chrono::milliseconds revealTimeout = kRevealTimeout;
    std::chrono::milliseconds requestTimeout = WindowsAgent::kRequestTimeout;
    // The agent is started at the window's first frame, or this long after it was asked for.
    std::chrono::milliseconds agentStartLimit = std::chrono::seconds(3);
};

// The entry routine: with no arguments the process becomes the client; with exactly one
// sign-in link it hands the link to the agent, raises a running client and exits, or becomes
// the client when none runs. Anything else ends the process with exit code 0.
TRAVALINE_APP_EXPORT QCoro::Task<> main(QStringList arguments, EngineHost& host,
                                        StartupOptions options = {});

} // namespace travaline
