#pragma once

#include <functional>

namespace travaline {

class AppState;

// What the UI engine offers the start-up routine: a place for the root view, a hook after
// the next drawn frame, and the end of the process.
class EngineHost {
public:
    virtual ~EngineHost() = default;
    virtual void showRoot(AppState& state) = 0;
    virtual void afterNextFrame(std::function<void()> callback) = 0;
    // Ends the process with this exit code. Never terminates the agent.
    virtual void exitProcess(int code) = 0;
};

} // namespace travaline
