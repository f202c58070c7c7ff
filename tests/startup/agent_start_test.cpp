#include "main/engine_host.h"
#include "main/startup.h"

#include "simulated_agent.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::SimulatedAgent;

// A host whose window draws a frame only when the test says so.
class FrameOnDemandHost final : public EngineHost {
public:
    void showRoot(AppState&) override {}
    void afterNextFrame(std::function<void()> callback) override {
        waiting.push_back(std::move(callback));
    }
    void exitProcess(int) override { ADD_FAILURE() << "a client start must not end the process"; }

    void drawFrame() {
        auto callbacks = std::move(waiting);
        waiting.clear();
        for (auto& callback : callbacks)
            callback();
    }

private:
    std::vector<std::function<void()>> waiting;
};

void spin(std::chrono::milliseconds span) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < span.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The client as the program starts it. Its state and agent live as long as the process by
// design, which here is the test's; the leak checker is told so.
QCoro::Task<> startClient(EngineHost& host, std::chrono::milliseconds agentStartLimit) {
    StartupOptions options;
    options.agentProgram = SimulatedAgent::program();
    options.agentStartLimit = agentStartLimit;
#if defined(__SANITIZE_ADDRESS__)
    const __lsan::ScopedDisabler livesAsLongAsTheProcess;
#endif
    return travaline::main({}, host, options);
}

// The window comes first: the agent's process is made after the first frame, not before it.
TEST(AgentStart, WaitsForTheFirstFrameThenStartsTheAgentAndAsksForTheState) {
    SimulatedAgent sim;
    FrameOnDemandHost host;
    auto client = startClient(host, 60s);
    spin(500ms);
    EXPECT_EQ(sim.launches(), 0);

    host.drawFrame();
    ASSERT_TRUE(sim.waitForEvent("start", 20s));
    ASSERT_TRUE(sim.waitForEvent("request", 20s));
    EXPECT_EQ(sim.commands().front(), "snapshot");
    EXPECT_EQ(sim.launches(), 1);
}

// A window that never draws still leaves a client that knows the service's state.
TEST(AgentStart, StartsTheAgentAtTheLimitWhenNoFrameComes) {
    SimulatedAgent sim;
    FrameOnDemandHost host;
    auto client = startClient(host, 300ms);
    ASSERT_TRUE(sim.waitForEvent("request", 20s));
    EXPECT_EQ(sim.commands().front(), "snapshot");
}

} // namespace
} // namespace travaline
