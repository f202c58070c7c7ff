#include "wine_host.h"

#include <windows.h>

namespace travaline::testing {

bool runningUnderWine() {
    // wine's ntdll exports its version; Windows' has no such function.
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

} // namespace travaline::testing
