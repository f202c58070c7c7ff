/*
 * Keeps the list of serving bridges under "bridges" in the shared state. Each of the three
 * functions works inside one StateStore::update and goes through liveBridges first, so entries of
 * dead processes are dropped as a side effect of using the list. An entry pairs a bridge with its
 * client and with both start times.
 */
#include "bridge_registry.h"

#include "json_util.h"
#include "platform.h"
#include "process_record.h"

namespace agentsim {

namespace {

// Returns a reference into `state`, so what a caller appends or assigns lands in the stored
// document. A missing or malformed list becomes an empty array.
Json& liveBridges(Json& state) {
    Json& bridges = state["bridges"];
    if (!bridges.is_array()) {
        bridges = Json::array();
    }
    Json live = Json::array();
    for (const Json& entry : bridges) {
        // Both processes must still run: a bridge whose client has died no longer counts.
        if (recordedProcessRunning(entry, "pid", "started") &&
            recordedProcessRunning(entry, "client_pid", "client_started")) {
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
    // An update rather than a read, because liveBridges rewrites the list. If the callback does
    // not run, the answer stays false.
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
