// Requests one after another through WindowsAgent against the echo agent, measured the same
// way as the raw pipe floor.
#include "bridge/windows_agent.h"
#include "latency_report.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

QCoro::Task<> measure(travaline::WindowsAgent& agent, int requests) {
    co_await agent.call("snapshot"); // the launch is not part of the figure
    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(requests));
    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < requests; ++i) {
        const auto sent = std::chrono::steady_clock::now();
        co_await agent.call("snapshot");
        latencies.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent)
                .count());
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    printLatencyReport("windows_agent", std::move(latencies), requests / seconds);
    co_await agent.close();
    QCoreApplication::exit(0);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    if (argc != 3)
        return 2;
    travaline::WindowsAgent agent(QString::fromLocal8Bit(argv[1]));
    auto task = measure(agent, std::atoi(argv[2]));
    return QCoreApplication::exec();
}
