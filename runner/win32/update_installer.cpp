/*
 * Takes an update from the UI's request to its end, one run at a time. Start turns the request
 * into an UpdateRun, publishes it to the callbacks and opens the framework's dialog. What the
 * callbacks post comes back through HandleUpdateMessage, which turns it into a notify text. EndRun
 * undoes what Start set up and can be called in any state, so a refused start, a dismissal and the
 * destructor share it.
 */
#include "win32/update_installer.h"

#include "update/product_release.h"
#include "update/update_request.h"
#include "win32/winsparkle_configuration.h"
#include "win32/winsparkle_library.h"

#include <utility>

namespace travaline {

UpdateInstaller::UpdateInstaller(HWND ownerWindow, std::function<void(const char*)> notify,
                                 UpdateSettings settings)
    : ownerWindow(ownerWindow), notify(std::move(notify)), settings(std::move(settings)) {}

UpdateInstaller::~UpdateInstaller() {
    EndRun();
}

bool UpdateInstaller::Start(const ChannelValue& argument) {
    if (run != nullptr)
        return false;
    const std::optional<UpdateRequest> request =
        ParseUpdateRequest(argument, CurrentVersion(), CurrentBuild());
    if (!request)
        return false;

    sparkleModule = LoadVerifiedWinSparkle(settings.winSparkleSha256);
    if (sparkleModule == nullptr)
        return false;
    const std::optional<WinSparkleFunctions> functions = FindWinSparkleFunctions(sparkleModule);
    // No run exists yet, so EndRun only unloads the library here and skips its cleanup.
    if (!functions || functions->setEddsaPublicKey(settings.publicKey.c_str()) != 1) {
        EndRun();
        return false;
    }
    ConfigureWinSparkle(*functions, *request, settings);

    // A message still queued from an earlier run carries the old number: one from run 1 is
    // consumed without effect once run 2 is open.
    ++runNumber;
    const ReleaseVersion& offered = request->offeredVersion;
    run = std::make_shared<UpdateRun>(
        ownerWindow, runNumber,
        ExpectedInstaller{
            request->expectedBytes,
            FileVersion{offered.major, offered.minor, offered.patch, request->offeredBuild},
            request->expectedSha256});
    // Published before init, so that even the first callback finds the run.
    PublishUpdateRun(run);
    functions->init();
    functions->checkUpdateWithUiAndInstall();
    return true;
}

bool UpdateInstaller::HandleUpdateMessage(UINT message, WPARAM wParam) {
    if (message != kUpdateDismissedMessage && message != kUpdateErrorMessage &&
        message != kInstallerStartedMessage) {
        return false;
    }
    if (wParam != runNumber)
        return true;
    if (message == kInstallerStartedMessage) {
        notify("shutdownForUpdate");
    } else if (message == kUpdateErrorMessage) {
        notify("updateFailed");
    } else {
        // Ended before the UI hears of it, so a new Start made from within notify is not refused
        // for an open run.
        EndRun();
        notify("updateClosed");
    }
    return true;
}

void UpdateInstaller::EndRun() {
    // Takes no lock that a callback holds: one still at work keeps its own share of the run and
    // finds it ended.
    if (run != nullptr) {
        WithdrawUpdateRun(run);
        run->End();
    }
    if (sparkleModule != nullptr) {
        const winsparkle::Cleanup cleanup = FindWinSparkleCleanup(sparkleModule);
        // Cleanup belongs to an initialised library, and Start creates the run just before calling
        // init.
        if (cleanup != nullptr && run != nullptr)
            cleanup();
        FreeLibrary(sparkleModule);
        sparkleModule = nullptr;
    }
    // Closes the held installer now, or when the last callback still using it lets go.
    run.reset();
}

bool UpdateInstaller::VerifyInstaller(const wchar_t* path) {
    return run != nullptr && run->VerifyInstaller(path);
}

} // namespace travaline
