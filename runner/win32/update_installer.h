#pragma once

#include "update/channel_value.h"
#include "win32/update_callbacks.h"
#include "win32/update_settings.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

namespace travaline {

// Private messages posted to the owner window; wParam is the number of the update run.
inline constexpr UINT kUpdateDismissedMessage = WM_APP + 0x51;
inline constexpr UINT kUpdateErrorMessage = WM_APP + 0x52;
inline constexpr UINT kInstallerStartedMessage = WM_APP + 0x53;

// Installs a client update on the UI's request: checks the request, loads WinSparkle only when
// its digest matches the build setting, lets it run its check-download-install dialog, and
// starts the downloaded installer only when its size, digest and file version match the
// request. Outcomes reach the UI through notify as "shutdownForUpdate", "updateFailed" and
// "updateClosed". Everything but the callbacks runs on the UI thread that owns ownerWindow.
class UpdateInstaller {
public:
    UpdateInstaller(HWND ownerWindow, std::function<void(const char*)> notify,
                    UpdateSettings settings = ProductUpdateSettings());
    ~UpdateInstaller();
    UpdateInstaller(const UpdateInstaller&) = delete;
    UpdateInstaller& operator=(const UpdateInstaller&) = delete;

    // Opens an update run for an "installUpdate" argument; false for every refusal.
    bool Start(const ChannelValue& argument);

    // True when the message is one of the private ones; it is then consumed, and acted on only
    // when it belongs to the current update run.
    bool HandleUpdateMessage(UINT message, WPARAM wParam);

    // Ends the update run: callbacks do nothing from now on, WinSparkle is unloaded and the held
    // installer file is released. Waits for a callback that is still working for this run.
    void EndRun();

    // Checks a downloaded installer against the request and keeps it open with read-sharing
    // only, so that it cannot change before it is started.
    bool VerifyInstaller(const wchar_t* path);

private:
    friend void __cdecl OnUpdateDismissed();
    friend void __cdecl OnUpdateError();
    friend int __cdecl OnRunInstaller(const wchar_t* path);

    // The callbacks' side of the update run; the caller holds s_runLock.
    bool VerifyHeldInstaller(const wchar_t* path);
    bool StartVerifiedInstaller(const wchar_t* path);
    void PostToOwner(UINT message) const;
    void CloseHeldInstaller();

    // The installer whose update run is open; published after the run is configured, so a
    // callback that finds it can rely on every request field.
    static std::atomic<UpdateInstaller*> s_activeInstaller;
    // Held by a callback while it uses the active installer, and by EndRun around unpublishing
    // it and closing the held file: once EndRun has unpublished the run, no callback is still
    // using it, and the held file is never closed under a verification.
    static SRWLOCK s_runLock;

    HWND ownerWindow;
    std::function<void(const char*)> notify;
    UpdateSettings settings;
    HMODULE sparkleModule = nullptr;
    HANDLE heldInstaller = INVALID_HANDLE_VALUE;
    bool running = false;
    std::uint32_t runNumber = 0;
    std::int64_t expectedBytes = 0;
    std::uint32_t offeredMajor = 0;
    std::uint32_t offeredMinor = 0;
    std::uint32_t offeredPatch = 0;
    std::uint32_t offeredBuild = 0;
    std::string expectedSha256;
};

} // namespace travaline
