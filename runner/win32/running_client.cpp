#include "win32/running_client.h"

namespace travaline {
namespace {

constexpr wchar_t kRunningClientProperty[] = L"TravalineRunningClient";

struct Search {
    DWORD ownProcess = GetCurrentProcessId();
    HWND found = nullptr;
    DWORD foundProcess = 0;
};

BOOL CALLBACK FindMarkedWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    if (GetPropW(window, kRunningClientProperty) == nullptr)
        return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process == 0 || process == search.ownProcess)
        return TRUE;
    search.found = window;
    search.foundProcess = process;
    return FALSE;
}

} // namespace

UINT RevealRequestMessage() {
    static const UINT message = RegisterWindowMessageW(L"Travaline.RevealClientWindow");
    return message;
}

bool MarkRunningClient(HWND window) {
    // Any non-null value marks it; the property goes with the window.
    return window != nullptr &&
           SetPropW(window, kRunningClientProperty, reinterpret_cast<HANDLE>(1)) != FALSE;
}

bool AskRunningClientToReveal() {
    const UINT message = RevealRequestMessage();
    if (message == 0)
        return false;
    Search search;
    EnumWindows(&FindMarkedWindow, reinterpret_cast<LPARAM>(&search));
    if (search.found == nullptr)
        return false;
    // Without this the system keeps the running client from taking the foreground: it is not
    // the process the user just started. Refused only when this process has no such right.
    AllowSetForegroundWindow(search.foundProcess);
    return PostMessageW(search.found, message, 0, 0) != FALSE;
}

} // namespace travaline
