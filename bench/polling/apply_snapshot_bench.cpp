// Refreshes the client state a number of times against the simulated agent, so that
// callgrind can count the instructions spent applying each snapshot (run with
// --toggle-collect on AppState::applySnapshot).
#include "bridge/windows_agent.h"
#include "state/app_state.h"

#include <QCoreApplication>

#include <qcoro/qcorotask.h>

#include <cstdlib>

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    travaline::WindowsAgent agent(QString::fromLocal8Bit(argv[1]));
    // A pace slower than the run, so only the refreshes below happen.
    travaline::AppState state(agent,
                              travaline::PollPace{std::chrono::hours(1), std::chrono::hours(1)});
    const int refreshes = std::atoi(argv[2]);
    auto run = [&]() -> QCoro::Task<> {
        for (int i = 0; i < refreshes; ++i)
            co_await state.refresh();
        co_await agent.close();
    };
    QCoro::waitFor(run());
    return state.loaded() ? 0 : 1;
}
