#pragma once

#include "update/channel_value.h"
#include "win32/update_callbacks.h"
#include "win32/update_run.h"
#include "win32/update_settings.h"

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace travaline {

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
    // installer file is released. Never waits for a callback still at work for this run: one
    // verifying an installer then starts nothing, one already starting it (a consent prompt may
    // be open) finishes, and the last of them releases the file.
    void EndRun();

    // Checks a downloaded installer against the open run's request and keeps it open with
    // read-sharing only, so that it cannot change before it is started; false without a run.
    bool VerifyInstaller(const wchar_t* path);

private:
    HWND ownerWindow;
    std::function<void(const char*)> notify;
    UpdateSettings settings;
    HMODULE sparkleModule = nullptr;
    // The open update run, shared with the callbacks at work for it; null when idle.
    std::shared_ptr<UpdateRun> run;
    std::uint32_t runNumber = 0;
};

} // namespace travaline
