// The floor of the polling benchmark: the same "snapshot" requests at the same pace, sent to
// the same agent over bare pipes by a program with no UI and no event loop. Prints the CPU
// time it spent.
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

extern char** environ;

namespace {

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](timeval t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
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

    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return 1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* agentArgv[] = {argv[1], const_cast<char*>("--ui-bridge"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[1], &actions, nullptr, agentArgv, environ) != 0) return 1;
    close(in[0]);
    close(out[1]);

    const double cpuAtStart = cpuSeconds();
    const auto end = std::chrono::steady_clock::now() + duration;
    std::string pending;
    long requests = 0;
    for (long id = 1; std::chrono::steady_clock::now() < end; ++id) {
        const std::string line = "{\"id\":" + std::to_string(id) + ",\"command\":\"snapshot\",\"data\":{}}\n";
        if (write(in[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
        while (pending.find('\n') == std::string::npos) {
            char chunk[65536];
            const ssize_t n = read(out[0], chunk, sizeof chunk);
            if (n <= 0) return 1;
            pending.append(chunk, static_cast<std::size_t>(n));
        }
        pending.erase(0, pending.find('\n') + 1);
        ++requests;
        std::this_thread::sleep_for(interval);
    }
    const double cpu = cpuSeconds() - cpuAtStart;
    close(in[1]);
    waitpid(pid, nullptr, 0);
    std::printf("poll_floor requests=%ld cpu_seconds=%.4f\n", requests, cpu);
    return 0;
}
