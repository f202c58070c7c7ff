#pragma once

#include <string>
#include <vector>

namespace travaline {

// The program's arguments as UTF-8, in order and without the program path. An argument that
// cannot be converted is passed as an empty text in its place; a command line that cannot be
// split gives no arguments.
std::vector<std::string> CommandLineArgumentsUtf8();

// The same for a given command line, whose first item is the program path.
std::vector<std::string> ArgumentsUtf8FromCommandLine(const wchar_t* commandLine);

} // namespace travaline
