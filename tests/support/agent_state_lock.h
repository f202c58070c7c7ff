#pragma once

#include <QString>

namespace travaline::testing {

// The simulated agent's state lock, taken the way its processes take it, so a test can read or
// edit the state file without racing a running agent. Released when it goes out of scope.
class AgentStateLock {
public:
    // `home` is the agent's state folder; waits until no agent holds the lock.
    explicit AgentStateLock(const QString& home);
    ~AgentStateLock();
    AgentStateLock(const AgentStateLock&) = delete;
    AgentStateLock& operator=(const AgentStateLock&) = delete;

    bool held() const { return fd >= 0; }

private:
    int fd = -1;
};

} // namespace travaline::testing
