#include "win32/update_run.h"

#include <shellapi.h>

namespace travaline {

bool UpdateRun::StartInstaller(const std::wstring& finalPath) const {
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    execute.fMask = SEE_MASK_NOCLOSEPROCESS;
    execute.hwnd = ownerWindow;
    execute.lpVerb = L"open";
    execute.lpFile = finalPath.c_str();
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
