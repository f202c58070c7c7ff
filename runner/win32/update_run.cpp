#include "win32/update_run.h"

#include "win32/exclusive_lock.h"

#include <utility>

namespace travaline {

UpdateRun::UpdateRun(HWND ownerWindow, std::uint32_t number, ExpectedInstaller expected)
    : ownerWindow(ownerWindow), number(number), expected(std::move(expected)) {}

UpdateRun::~UpdateRun() {
    CloseHeldInstaller();
}

void UpdateRun::End() {
    ended.store(true);
}

void UpdateRun::PostToOwner(UINT message) const {
    PostMessageW(ownerWindow, message, number, 0);
}

int UpdateRun::RunInstaller(const wchar_t* path) {
    ExclusiveLock lock(installerLock);
    const std::optional<std::wstring> finalPath = VerifyHeldInstaller(path);
    // An installer started after the run ended would run against a client that no longer
    // expects to shut down for it.
    if (!finalPath || ended.load() || !StartInstaller(*finalPath))
        return -1;
    PostToOwner(kInstallerStartedMessage);
    return 1;
}

bool UpdateRun::VerifyInstaller(const wchar_t* path) {
    ExclusiveLock lock(installerLock);
    return VerifyHeldInstaller(path).has_value();
}

} // namespace travaline
