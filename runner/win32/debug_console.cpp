#include "win32/debug_console.h"

#include <windows.h>

#include <cstdio>
#include <io.h>
#include <ios>

namespace travaline {

void AttachDebugConsole() {
    if (!AllocConsole())
        return;
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stdout) != 0)
        _dup2(_fileno(stdout), 1);
    if (freopen_s(&reopened, "CONOUT$", "w", stderr) != 0)
        _dup2(_fileno(stdout), 2);
    // The C++ standard streams write through the C ones again after the reopening.
    std::ios::sync_with_stdio();
}

} // namespace travaline
