// The floor of the link benchmark: the same echo agent driven over bare pipes with blocking
// reads and writes, the least any client could spend per request.
#include "../common/pipe_agent.h"
#include "latency_report.h"

#include <chrono>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3)
        return 2;
    const int requests = std::atoi(argv[2]);
    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(requests));
    double seconds = 0;
    {
        PipeAgent agent(argv[1]);
        const auto begin = std::chrono::steady_clock::now();
        for (int id = 1; id <= requests; ++id) {
            const auto sent = std::chrono::steady_clock::now();
            agent.request(id);
            latencies.push_back(
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent)
                    .count());
        }
        seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    printLatencyReport("raw_pipe", std::move(latencies), requests / seconds);
    return 0;
}
