#pragma once

#include "main/startup.h"

#include <functional>

class QQuickView;

namespace travaline {

// Runs the client's process from start to exit: the application, the window, the start-up
// routine, then the event loop. `started` runs once the start-up routine has been entered,
// for builds that watch the window. Returns the process's exit code.
int runClient(int argc, char* argv[], const StartupOptions& options = {},
              const std::function<void(QQuickView&)>& started = {});

} // namespace travaline
