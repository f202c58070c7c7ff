// The floor of the polling benchmark: the same "snapshot" requests at the same pace, sent to
// the same agent over bare pipes by a program with no UI and no event loop. Prints the CPU
// time it spent.
#include "../common/pipe_agent.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_poll_floor <agent> <interval-ms> <seconds>\n");
        return 2;
    }
    const auto interval = std::chrono::milliseconds(std::atoi(argv[2]));
    const auto duration = std::chrono::seconds(std::atoi(argv[3]));

    long requests = 0;
    double cpu = 0;
    {
        PipeAgent agent(argv[1]);
        const double cpuAtStart = cpuSeconds();
        const auto end = std::chrono::steady_clock::now() + duration;
        while (std::chrono::steady_clock::now() < end) {
            agent.request(++requests);
            std::this_thread::sleep_for(interval);
        }
        cpu = cpuSeconds() - cpuAtStart;
    }
    std::printf("poll_floor requests=%ld cpu_seconds=%.4f\n", requests, cpu);
    return 0;
}
