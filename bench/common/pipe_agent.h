#pragma once

// An agent process driven over bare pipes with blocking reads and writes: what the floors of
// the benchmarks use in place of the client's agent link.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

class PipeAgent {
public:
    explicit PipeAgent(const char* program) {
        int in[2];
        int out[2];
        if (pipe(in) != 0 || pipe(out) != 0)
            std::exit(1);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, in[1]);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        char* argv[] = {const_cast<char*>(program), const_cast<char*>("--ui-bridge"), nullptr};
        if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0)
            std::exit(1);
        posix_spawn_file_actions_destroy(&actions);
        close(in[0]);
        close(out[1]);
        toAgent = in[1];
        fromAgent = out[0];
    }

    // Closes the agent's input and waits for it to end.
    ~PipeAgent() {
        close(toAgent);
        close(fromAgent);
        waitpid(pid, nullptr, 0);
    }

    // Sends one "snapshot" request and waits for one reply line.
    void request(long id) {
        const std::string line =
            "{\"id\":" + std::to_string(id) + ",\"command\":\"snapshot\",\"data\":{}}\n";
        if (write(toAgent, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            std::exit(1);
        for (;;) {
            const auto end = buffered.find('\n');
            if (end != std::string::npos) {
                buffered.erase(0, end + 1);
                return;
            }
            char chunk[65536];
            const ssize_t n = read(fromAgent, chunk, sizeof chunk);
            if (n <= 0)
                std::exit(1);
            buffered.append(chunk, static_cast<std::size_t>(n));
        }
    }

private:
    pid_t pid = 0;
    int toAgent = -1;
    int fromAgent = -1;
    std::string buffered;
};
