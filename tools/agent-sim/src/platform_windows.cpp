#include "platform.h"

#include <cstdio>
#include <fcntl.h>
#include <io.h>

// <windows.h> must come before the headers that build on it.
#include <windows.h>

#include <tlhelp32.h>

namespace agentsim::platform {

void prepareStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::int64_t readStandardInput(char* buffer, std::int64_t capacity) {
    const unsigned int chunk =
        capacity > 0x7fffffff ? 0x7fffffffu : static_cast<unsigned>(capacity);
    return _read(_fileno(stdin), buffer, chunk);
}

void detachStandardOutput() {
    const int nullDevice = _open("NUL", _O_WRONLY | _O_BINARY);
    if (nullDevice >= 0) {
        _dup2(nullDevice, _fileno(stdout));
        _close(nullDevice);
    } else {
        _close(_fileno(stdout));
    }
}

std::int64_t parentProcessId() {
    const DWORD self = GetCurrentProcessId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    std::int64_t parent = 0;
    for (BOOL more = Process32FirstW(snapshot, &entry); more;
         more = Process32NextW(snapshot, &entry)) {
        if (entry.th32ProcessID == self) {
            parent = entry.th32ParentProcessID;
            break;
        }
    }
    CloseHandle(snapshot);
    return parent;
}

bool isProcessRunning(std::int64_t pid) {
    if (pid <= 0) {
        return false;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

} // namespace agentsim::platform
