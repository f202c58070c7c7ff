#pragma once

#include "json_util.h"

#include <QString>

#include <functional>

namespace agentsim {

// The one state file that every simulator process shares, as clients share the real service.
// Each access re-reads the file under a lock and writes it back only when it changed.
class StateStore {
public:
    // `createState` makes the contents of a state file that does not exist yet.
    StateStore(QString folder, std::function<Json()> createState);

    // The folder named by TRAVALINE_AGENT_SIM_HOME, else one in the user's data location.
    static QString defaultFolder();

    // Runs `change` on the current state under the lock. False, with a reason, when the state
    // could not be read, locked or saved; the change is then not kept.
    bool update(const std::function<void(Json& state)>& change, QString* problem = nullptr);

    // Reads the current state under the lock without changing it.
    bool read(const std::function<void(const Json& state)>& inspect, QString* problem = nullptr);

    // Replaces the state with a fresh one; `keep` copies what must survive from the old state.
    bool reset(const std::function<void(const Json& old, Json& fresh)>& keep,
               QString* problem = nullptr);

    QString statePath() const;

private:
    bool load(Json& state, QString* problem);
    bool save(const Json& state, QString* problem);

    QString folder_;
    std::function<Json()> createState_;
};

} // namespace agentsim
