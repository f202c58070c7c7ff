// The floor of the link benchmark: the same echo agent driven over bare pipes with blocking
// reads and writes, the least any client could spend per request.
#include "latency_report.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Pipes {
    int toAgent = -1;
    int fromAgent = -1;
};

Pipes spawnAgent(const char* program) {
    int in[2];
    int out[2];
    if (pipe(in) != 0 || pipe(out) != 0) std::exit(1);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>("--ui-bridge"), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) std::exit(1);
    close(in[0]);
    close(out[1]);
    return {in[1], out[0]};
}

std::string buffered;

void readLine(int fd) {
    for (;;) {
        const auto end = buffered.find('\n');
        if (end != std::string::npos) {
            buffered.erase(0, end + 1);
            return;
        }
        char chunk[4096];
        const ssize_t n = read(fd, chunk, sizeof chunk);
        if (n <= 0) std::exit(1);
        buffered.append(chunk, static_cast<std::size_t>(n));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const Pipes pipes = spawnAgent(argv[1]);
    const int requests = std::atoi(argv[2]);
    std::vector<double> latencies;
    latencies.reserve(static_cast<std::size_t>(requests));
    const auto begin = std::chrono::steady_clock::now();
    for (int id = 1; id <= requests; ++id) {
        const auto sent = std::chrono::steady_clock::now();
        const std::string line = "{\"id\":" + std::to_string(id) + ",\"command\":\"snapshot\",\"data\":{}}\n";
        if (write(pipes.toAgent, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
        readLine(pipes.fromAgent);
        latencies.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - sent).count());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    close(pipes.toAgent);
    wait(nullptr);
    printLatencyReport("raw_pipe", std::move(latencies), requests / seconds);
    return 0;
}
