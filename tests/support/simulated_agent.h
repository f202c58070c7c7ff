#pragma once

#include "bridge/bridge_failure.h"
#include "bridge/json.h"

#include <QString>
#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <string>
#include <variant>
#include <vector>

namespace travaline::testing {

// A private world for the simulated agent: its shared state folder, its request log and an
// optional scenario, handed to every agent process this test starts through the environment.
class SimulatedAgent {
public:
    SimulatedAgent();
    ~SimulatedAgent();

    static QString program();
    QString folder() const { return dir.path(); }

    void useScenario(const Json& scenario);

    // The log's records, and the request lines the agents received, in order.
    std::vector<Json> log() const;
    std::vector<std::string> requests() const;
    std::vector<std::string> commands() const;
    // How many requests of this command the agents received, and the last of them (null if none).
    long count(const std::string& command) const;
    Json lastRequest(const std::string& command) const;
    int launches() const;
    // Waits (running the event loop) until the log holds a record of this event.
    bool waitForEvent(const std::string& event, std::chrono::milliseconds limit) const;

private:
    QTemporaryDir dir;
};

// Runs a coroutine to its end on the event loop.
template <typename T> T run(QCoro::Task<T>&& task) {
    return QCoro::waitFor(std::move(task));
}

// A request's outcome as a value, for comparing in tests.
using Outcome = std::variant<Json, BridgeFailure>;
Outcome outcomeOf(QCoro::Task<Json>&& call);

} // namespace travaline::testing
