/*
 * Prepares a console and a single-threaded COM apartment, and takes the arguments from the
 * process's own command line, leaving argc and argv unread.
 */
#include "program_entry.h"

#include "win32/command_line.h"
#include "win32/debug_console.h"

#include <objbase.h>
#include <windows.h>

namespace travaline {

void preparePlatform() {
    // The parent's console comes first; a new one is made when attaching fails and a debugger is
    // present.
    if (!AttachConsole(ATTACH_PARENT_PROCESS) && IsDebuggerPresent())
        AttachDebugConsole();
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void releasePlatform() {
    CoUninitialize();
}

QStringList programArguments(int, char*[]) {
    QStringList arguments;
    for (const std::string& argument : CommandLineArgumentsUtf8()) {
        arguments.append(
            QString::fromUtf8(argument.data(), static_cast<qsizetype>(argument.size())));
    }
    return arguments;
}

} // namespace travaline
