#pragma once

#include <windows.h>

namespace travaline {

// One client per session: the window of a running client carries a mark, and a later start
// without arguments asks that window to come forward instead of opening a second client with
// a second agent and a second tray icon. A sign-in link still takes the agent's way.

// The message a later start posts to the running client's window. Any process may post it; all
// it can do is bring that window forward.
UINT RevealRequestMessage();

// Marks the window as the running client's. False when the mark cannot be set.
bool MarkRunningClient(HWND window);

// Asks a marked window of another process to come forward, and lets it take the foreground,
// which this start holds as the one the user launched. False when no client runs or the
// request cannot be posted.
bool AskRunningClientToReveal();

} // namespace travaline
