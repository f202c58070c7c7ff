#pragma once

#include "request_log.h"
#include "scenario.h"
#include "state_store.h"

// One function per command-line mode; each returns the process's exit code.
namespace agentsim {

int serveBridge(const Scenario& scenario, StateStore& store, RequestLog& log);

int showWindow(const Scenario& scenario, StateStore& store);

int printDeepLink(StateStore& store);

int resetState(StateStore& store);

} // namespace agentsim
