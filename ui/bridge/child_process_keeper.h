#pragma once

class QProcess;

namespace travaline {

// QProcess kills its child when it is destroyed, and the client never terminates the agent.
// Child processes are therefore created here and destroyed only after they have exited;
// until then they stay reachable from this registry, whatever happens to their users.
class ChildProcessKeeper {
public:
    // A new parentless QProcess that deletes itself once its child has exited or failed to start.
    static QProcess* create();
};

} // namespace travaline
