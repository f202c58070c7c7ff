#pragma once

#include "win32/file_checks.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

namespace travaline {

// Private messages an update run posts to the owner window; wParam is the run's number.
inline constexpr UINT kUpdateDismissedMessage = WM_APP + 0x51;
inline constexpr UINT kUpdateErrorMessage = WM_APP + 0x52;
inline constexpr UINT kInstallerStartedMessage = WM_APP + 0x53;

// What the request announced about the installer that the update run may start.
struct ExpectedInstaller {
    std::int64_t bytes = 0;
    FileVersion version{};
    std::string sha256;
};

// One open update run as WinSparkle's callbacks see it. The UI thread and every callback at
// work share ownership of it, so ending the run never waits for a callback: the run is marked
// ended, and the installer file it holds stays open until the last owner lets go.
class UpdateRun {
public:
    UpdateRun(HWND ownerWindow, std::uint32_t number, ExpectedInstaller expected);
    ~UpdateRun();
    UpdateRun(const UpdateRun&) = delete;
    UpdateRun& operator=(const UpdateRun&) = delete;

    // From now on the run starts no installer, bar one whose start has already begun.
    void End();

    void PostToOwner(UINT message) const;

    // The run-installer callback: verifies the installer, starts it unless the run has ended
    // meanwhile, and posts kInstallerStartedMessage. 1 when started, -1 when refused.
    int RunInstaller(const wchar_t* path);

    // Checks a downloaded installer against the request and keeps it open with read-sharing
    // only, so that it cannot change before it is started.
    bool VerifyInstaller(const wchar_t* path);

private:
    // The verified installer's path with every link on the way resolved; the caller holds
    // installerLock.
    std::optional<std::wstring> VerifyHeldInstaller(const wchar_t* path);
    bool StartInstaller(const std::wstring& finalPath) const;
    void CloseHeldInstaller();

    const HWND ownerWindow;
    const std::uint32_t number;
    const ExpectedInstaller expected;
    std::atomic<bool> ended{false};
    // Keeps two callbacks of this run from replacing the held file under each other. Only
    // callbacks take it, never the UI thread, so hashing or a consent prompt delays no window.
    SRWLOCK installerLock = SRWLOCK_INIT;
    HANDLE heldInstaller = INVALID_HANDLE_VALUE;
};

} // namespace travaline
