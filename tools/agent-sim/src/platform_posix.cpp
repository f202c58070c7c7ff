#include "platform.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <thread>
#include <unistd.h>

namespace agentsim::platform {

void prepareStandardStreams() {
    std::signal(SIGPIPE, SIG_IGN);
}

std::int64_t readStandardInput(char* buffer, std::int64_t capacity) {
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, buffer, static_cast<size_t>(capacity));
        if (count >= 0 || errno != EINTR) {
            return count;
        }
    }
}

void detachStandardOutput() {
    const int nullDevice = ::open("/dev/null", O_WRONLY);
    if (nullDevice >= 0) {
        ::dup2(nullDevice, STDOUT_FILENO);
        ::close(nullDevice);
    } else {
        ::close(STDOUT_FILENO);
    }
}

std::int64_t parentProcessId() {
    return ::getppid();
}

bool isProcessRunning(std::int64_t pid) {
    if (pid <= 0) {
        return false;
    }
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

std::int64_t processStartTime(std::int64_t pid) {
#ifdef __linux__
    if (pid <= 0) {
        return 0;
    }
    std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    std::getline(file, stat);
    // The name in parentheses may hold anything, so the fields are counted after its end: the
    // state is the third field of the line and the start time the twenty-second.
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos) {
        return 0;
    }
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X") {
        return 0;
    }
    std::string skipped;
    for (int field = 4; field < 22; ++field) {
        fields >> skipped;
    }
    std::int64_t started = 0;
    fields >> started;
    return fields ? started : 0;
#else
    static_cast<void>(pid);
    return 0;
#endif
}

namespace {

// Whether `fd` is still the file at `path`: a lock on a file that was removed or replaced after
// it was opened excludes nobody who opens the path now.
bool stillAtPath(int fd, const std::string& path) {
    struct stat opened {};
    struct stat current {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &current) == 0 &&
           opened.st_dev == current.st_dev && opened.st_ino == current.st_ino;
}

} // namespace

std::int64_t acquireFileLock(const std::string& utf8Path, std::int64_t timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    auto pause = std::chrono::milliseconds(1);
    for (;;) {
        const int fd = ::open(utf8Path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            return -1;
        }
        // flock belongs to this open file, not to the path: the kernel releases it when the
        // last descriptor closes, which a killed process cannot skip.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (stillAtPath(fd, utf8Path)) {
                return fd;
            }
        } else if (errno != EWOULDBLOCK && errno != EINTR) {
            ::close(fd);
            return -1;
        }
        ::close(fd);
        if (std::chrono::steady_clock::now() >= deadline) {
            return -1;
        }
        std::this_thread::sleep_for(pause);
        pause = std::min(pause * 2, std::chrono::milliseconds(16));
    }
}

void releaseFileLock(std::int64_t handle) {
    if (handle >= 0) {
        ::close(static_cast<int>(handle)); // closing the only descriptor releases the lock
    }
}

int openForAppending(const std::string& utf8Path) {
    return ::open(utf8Path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
}

} // namespace agentsim::platform
