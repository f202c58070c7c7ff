#pragma once

namespace travaline {

// Gives the process a console of its own and points standard output and standard error at it,
// so a GUI program started under a debugger can be followed. Does nothing when no console can
// be allocated.
void AttachDebugConsole();

} // namespace travaline
