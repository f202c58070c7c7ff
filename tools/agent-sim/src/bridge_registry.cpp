#include "bridge_registry.h"

#include "json_util.h"
#include "platform.h"

namespace agentsim {

namespace {

// The process of an entry still runs: its id is in use and, where the start time was
// recorded, by the same process. Ids are taken again soon after a process dies, and a stranger
// must not stand in for a running client.
bool stillRunning(const Json& entry, const char* pidKey, const char* startedKey) {
    const std::int64_t pid = integerOr(entry, pidKey, 0);
    if (!platform::isProcessRunning(pid)) {
        return false;
    }
    const std::int64_t started = integerOr(entry, startedKey, 0);
    return started == 0 || platform::processStartTime(pid) == started;
}

Json& liveBridges(Json& state) {
    Json& bridges = state["bridges"];
    if (!bridges.is_array()) {
        bridges = Json::array();
    }
    Json live = Json::array();
    for (const Json& entry : bridges) {
        if (stillRunning(entry, "pid", "started") &&
            stillRunning(entry, "client_pid", "client_started")) {
            live.push_back(entry);
        }
    }
    bridges = std::move(live);
    return bridges;
}

} // namespace

bool registerBridge(StateStore& store, std::int64_t bridgePid, std::int64_t clientPid) {
    return store.update([&](Json& state) {
        liveBridges(state).push_back({{"pid", bridgePid},
                                      {"client_pid", clientPid},
                                      {"started", platform::processStartTime(bridgePid)},
                                      {"client_started", platform::processStartTime(clientPid)}});
    });
}

void unregisterBridge(StateStore& store, std::int64_t bridgePid) {
    store.update([&](Json& state) {
        Json& bridges = liveBridges(state);
        Json kept = Json::array();
        for (const Json& entry : bridges) {
            if (integerOr(entry, "pid", 0) != bridgePid) {
                kept.push_back(entry);
            }
        }
        bridges = std::move(kept);
    });
}

bool otherClientRunning(StateStore& store, std::int64_t askingClientPid) {
    bool found = false;
    store.update([&](Json& state) {
        for (const Json& entry : liveBridges(state)) {
            if (integerOr(entry, "client_pid", 0) != askingClientPid) {
                found = true;
            }
        }
    });
    return found;
}

} // namespace agentsim
