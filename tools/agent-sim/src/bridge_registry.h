#pragma once

#include "state_store.h"

#include <cstdint>

// Which "--ui-bridge" processes are serving clients, so "--show-window" can tell whether a client
// is running. Entries of processes that have died are dropped whenever the list is touched.
namespace agentsim {

bool registerBridge(StateStore& store, std::int64_t bridgePid, std::int64_t clientPid);

void unregisterBridge(StateStore& store, std::int64_t bridgePid);

// True when a bridge serves a client other than `askingClientPid`: the asking process's own agent
// does not stand for an already running client.
bool otherClientRunning(StateStore& store, std::int64_t askingClientPid);

} // namespace agentsim
