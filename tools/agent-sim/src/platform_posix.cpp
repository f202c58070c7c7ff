#include "platform.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/types.h>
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

} // namespace agentsim::platform
