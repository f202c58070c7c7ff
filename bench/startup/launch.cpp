// Starts a program, times the start-up marker lines it writes on standard error from just
// before exec, then reads its resident memory and open descriptors once it has settled and
// ends it. Prints one line of key=value figures; a marker that never came is -1.
//   bench_launch <settle-ms> <marker>[,<marker>...] <program> [arguments...]
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, separator);)
        parts.push_back(part);
    return parts;
}

long residentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    }
    return -1;
}

long openDescriptors(pid_t pid) {
    std::error_code error;
    long count = 0;
    for (auto it =
             std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++count;
    return error ? -1 : count;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_launch <settle-ms> <markers> <program> [args...]\n");
        return 2;
    }
    const auto settle = std::chrono::milliseconds(std::atoi(argv[1]));
    const std::vector<std::string> markers = split(argv[2], ',');
    std::vector<double> seenAt(markers.size(), -1);

    int errorPipe[2];
    if (pipe(errorPipe) != 0)
        return 1;
    const Clock::time_point start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0)
        return 1;
    if (pid == 0) {
        dup2(errorPipe[1], STDERR_FILENO);
        close(errorPipe[0]);
        close(errorPipe[1]);
        execv(argv[3], argv + 3);
        _exit(127);
    }
    close(errorPipe[1]);

    // Reads standard error until every marker came, the program ended or a minute passed, then
    // keeps draining it while the program settles so that it never blocks on a full pipe.
    std::string pending;
    std::size_t found = 0;
    bool open = true;
    Clock::time_point settledAt = Clock::time_point::max();
    const Clock::time_point giveUp = start + std::chrono::seconds(60);
    while (open && Clock::now() < std::min(settledAt, giveUp)) {
        pollfd entry{errorPipe[0], POLLIN, 0};
        if (poll(&entry, 1, 20) <= 0)
            continue;
        char buffer[4096];
        const ssize_t read = ::read(errorPipe[0], buffer, sizeof buffer);
        const Clock::time_point now = Clock::now();
        if (read <= 0) {
            open = false;
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(read));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            for (std::size_t i = 0; i < markers.size(); ++i) {
                if (seenAt[i] < 0 && line == markers[i]) {
                    seenAt[i] = std::chrono::duration<double, std::milli>(now - start).count();
                    if (++found == markers.size())
                        settledAt = now + settle;
                }
            }
        }
    }

    const long rss = open ? residentKiB(pid) : -1;
    const long fds = open ? openDescriptors(pid) : -1;
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);

    for (std::size_t i = 0; i < markers.size(); ++i)
        std::printf("%s_ms=%.1f ", markers[i].c_str(), seenAt[i]);
    std::printf("rss_kib=%ld fds=%ld\n", rss, fds);
    return found == markers.size() && rss > 0 ? 0 : 1;
}
