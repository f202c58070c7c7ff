#include "win32/update_installer.h"

#include "update/product_release.h"
#include "update/update_request.h"
#include "win32/exclusive_lock.h"
#include "win32/winsparkle_configuration.h"
#include "win32/winsparkle_library.h"

#include <utility>

namespace travaline {

std::atomic<UpdateInstaller*> UpdateInstaller::s_activeInstaller{nullptr};
SRWLOCK UpdateInstaller::s_runLock = SRWLOCK_INIT;

UpdateInstaller::UpdateInstaller(HWND ownerWindow, std::function<void(const char*)> notify,
                                 UpdateSettings settings)
    : ownerWindow(ownerWindow), notify(std::move(notify)), settings(std::move(settings)) {}

UpdateInstaller::~UpdateInstaller() {
    EndRun();
}

bool UpdateInstaller::Start(const ChannelValue& argument) {
    if (running)
        return false;
    const std::optional<UpdateRequest> request = ParseUpdateRequest(argument, CurrentVersion());
    if (!request)
        return false;
    expectedBytes = request->expectedBytes;
    offeredMajor = request->offeredVersion.major;
    offeredMinor = request->offeredVersion.minor;
    offeredPatch = request->offeredVersion.patch;
    offeredBuild = request->offeredBuild;
    expectedSha256 = request->expectedSha256;

    sparkleModule = LoadVerifiedWinSparkle(settings.winSparkleSha256);
    if (sparkleModule == nullptr)
        return false;
    const std::optional<WinSparkleFunctions> functions = FindWinSparkleFunctions(sparkleModule);
    if (!functions || functions->setEddsaPublicKey(settings.publicKey.c_str()) != 1) {
        EndRun();
        return false;
    }
    ConfigureWinSparkle(*functions, *request, settings);

    ++runNumber;
    s_activeInstaller.exchange(this);
    running = true;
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
        EndRun();
        notify("updateClosed");
    }
    return true;
}

void UpdateInstaller::EndRun() {
    {
        ExclusiveLock lock(s_runLock);
        s_activeInstaller.exchange(nullptr);
    }
    // Not under the lock: cleanup may wait for a WinSparkle thread that is about to enter a
    // callback, which would then wait for the lock.
    if (sparkleModule != nullptr) {
        const winsparkle::Cleanup cleanup = FindWinSparkleCleanup(sparkleModule);
        if (cleanup != nullptr && running)
            cleanup();
        FreeLibrary(sparkleModule);
        sparkleModule = nullptr;
    }
    {
        ExclusiveLock lock(s_runLock);
        CloseHeldInstaller();
    }
    running = false;
}

} // namespace travaline
