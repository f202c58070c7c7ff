/*
 * Splits a command line by the Windows shell's rules and converts what follows the program path to
 * UTF-8.
 */
#include "win32/command_line.h"

#include "win32/utf8.h"

#include <windows.h>

#include <shellapi.h>

namespace travaline {

std::vector<std::string> CommandLineArgumentsUtf8() {
    return ArgumentsUtf8FromCommandLine(GetCommandLineW());
}

std::vector<std::string> ArgumentsUtf8FromCommandLine(const wchar_t* commandLine) {
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(commandLine, &count);
    if (arguments == nullptr)
        return {};
    std::vector<std::string> texts;
    for (int index = 1; index < count; ++index)
        texts.push_back(Utf8FromWide(arguments[index]));
    // The pointers and their texts share one block, so a single call frees them, after the last
    // conversion has read them.
    LocalFree(arguments);
    return texts;
}

} // namespace travaline
