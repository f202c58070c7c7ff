#include "platform.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <optional>
#include <string>

// <windows.h> must come before the headers that build on it.
#include <windows.h>

#include <tlhelp32.h>

namespace agentsim::platform {

namespace {

// A UTF-8 path in the wide characters that the system's file calls take; none when the path is
// not valid UTF-8.
std::optional<std::wstring> widePath(const std::string& utf8Path) {
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.c_str(), -1, nullptr, 0);
    if (units <= 0) {
        return std::nullopt;
    }
    std::wstring path(static_cast<std::size_t>(units), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8Path.c_str(), -1, path.data(), units);
    return path;
}

} // namespace

// In text mode the runtime would write each LF as CR LF, turn CR LF into LF on input and take a
// Ctrl-Z byte as the end of input.
void prepareStandardStreams() {
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

std::int64_t readStandardInput(char* buffer, std::int64_t capacity) {
    // _read refuses counts above INT_MAX, so a larger capacity is cut down and the caller simply
    // gets fewer bytes.
    const unsigned int chunk =
        capacity > 0x7fffffff ? 0x7fffffffu : static_cast<unsigned>(capacity);
    return _read(_fileno(stdin), buffer, chunk);
}

void detachStandardOutput() {
    const int nullDevice = _open("NUL", _O_WRONLY | _O_BINARY);
    if (nullDevice >= 0) {
        // _dup2 closes the descriptor's old target itself, so no separate close of stdout is
        // needed.
        _dup2(nullDevice, _fileno(stdout));
        _close(nullDevice);
    } else {
        _close(_fileno(stdout));
    }
}

// Finds this process in a snapshot of all processes and reads the parent id recorded there.
// Windows keeps that id after the parent has ended, so it may by then name nothing or a newer
// process.
std::int64_t parentProcessId() {
    const DWORD self = GetCurrentProcessId();
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) {
        return 0;
    }
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in.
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
        // Being denied access proves that the process exists; other errors count as not running.
        return GetLastError() == ERROR_ACCESS_DENIED;
    }
    DWORD exitCode = 0;
    // A process that has ended can still be opened while someone holds a handle to it, so the exit
    // code decides.
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

std::int64_t processStartTime(std::int64_t pid) {
    if (pid <= 0) {
        return 0;
    }
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
    if (process == nullptr) {
        return 0;
    }
    FILETIME created{};
    FILETIME exited{};
    FILETIME kernel{};
    FILETIME user{};
    DWORD exitCode = 0;
    // The exit code is checked as well because GetProcessTimes also succeeds for an ended process,
    // which must give 0.
    const bool running = GetExitCodeProcess(process, &exitCode) && exitCode == STILL_ACTIVE &&
                         GetProcessTimes(process, &created, &exited, &kernel, &user);
    CloseHandle(process);
    if (!running) {
        return 0;
    }
    // Joins the two 32-bit halves into one count of 100-nanosecond units: high 1 and low 5 give
    // 4294967301.
    return static_cast<std::int64_t>((static_cast<std::uint64_t>(created.dwHighDateTime) << 32) |
                                     created.dwLowDateTime);
}

std::int64_t acquireFileLock(const std::string& utf8Path, std::int64_t timeoutMs) {
    const std::optional<std::wstring> path = widePath(utf8Path);
    if (!path) {
        return -1;
    }
    // Not shared for deletion: the file cannot be removed while anyone holds it open.
    HANDLE file =
        CreateFileW(path->c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return -1;
    }
    // A byte range lock belongs to this handle; the system releases it when the process ends,
    // however it ends.
    const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
    DWORD pause = 1;
    for (;;) {
        OVERLAPPED range{};
        if (LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                       &range)) {
            return static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(file));
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount64() >= deadline) {
            CloseHandle(file);
            return -1;
        }
        Sleep(pause);
        pause = pause < 16 ? pause * 2 : 16;
    }
}

void releaseFileLock(std::int64_t handle) {
    if (handle < 0) {
        return;
    }
    // The portable interface carries the lock's HANDLE as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto* const file = reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(handle));
    // Must describe the same byte that acquireFileLock locked.
    OVERLAPPED range{};
    UnlockFileEx(file, 0, 1, 0, &range);
    CloseHandle(file);
}

int openForAppending(const std::string& utf8Path) {
    const std::optional<std::wstring> path = widePath(utf8Path);
    if (!path) {
        return -1;
    }
    // Append access alone makes the system put every write at the end of the file. With write
    // access, which is what an ordinary append opens with, each process writes at its own
    // position and the agents of a hand-over overwrite one another's lines.
    HANDLE file = CreateFileW(path->c_str(), FILE_APPEND_DATA | SYNCHRONIZE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return -1;
    }
    const int descriptor = _open_osfhandle(reinterpret_cast<std::intptr_t>(file), _O_APPEND);
    if (descriptor < 0) {
        CloseHandle(file);
    }
    return descriptor;
}

} // namespace agentsim::platform
