#include "win32/update_callbacks.h"

#include "win32/exclusive_lock.h"
#include "win32/update_installer.h"

namespace travaline {

void UpdateInstaller::PostToOwner(UINT message) const {
    PostMessageW(ownerWindow, message, runNumber, 0);
}

extern "C" {

void __cdecl OnUpdateDismissed() {
    ExclusiveLock lock(UpdateInstaller::s_runLock);
    if (UpdateInstaller* installer = UpdateInstaller::s_activeInstaller.load()) {
        installer->PostToOwner(kUpdateDismissedMessage);
    }
}

void __cdecl OnUpdateError() {
    ExclusiveLock lock(UpdateInstaller::s_runLock);
    if (UpdateInstaller* installer = UpdateInstaller::s_activeInstaller.load()) {
        installer->PostToOwner(kUpdateErrorMessage);
    }
}

int __cdecl OnRunInstaller(const wchar_t* path) {
    ExclusiveLock lock(UpdateInstaller::s_runLock);
    UpdateInstaller* installer = UpdateInstaller::s_activeInstaller.load();
    if (installer == nullptr || !installer->VerifyHeldInstaller(path) ||
        !installer->StartVerifiedInstaller(path)) {
        return -1;
    }
    installer->PostToOwner(kInstallerStartedMessage);
    return 1;
}

} // extern "C"

} // namespace travaline
