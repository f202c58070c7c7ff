#include "win32/update_installer.h"

#include <shellapi.h>

namespace travaline {

bool UpdateInstaller::StartVerifiedInstaller(const wchar_t* path) {
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.hwnd = ownerWindow;
    execute.lpVerb = L"open";
    execute.lpFile = path;
    // The installer asks no start-up question and leaves any restart to the user.
    execute.lpParameters = L"/SP- /NORESTART";
    execute.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&execute))
        return false;
    // The installer is not waited for: the client shuts down so it can replace its files.
    if (execute.hProcess != nullptr)
        CloseHandle(execute.hProcess);
    return true;
}

} // namespace travaline
