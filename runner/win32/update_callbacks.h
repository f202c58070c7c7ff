#pragma once

namespace travaline {

// Handed to WinSparkle, which may call them on any thread. They act for the update run that is
// open, if any, and reach the UI thread only by posting its private messages.
extern "C" {
void __cdecl OnUpdateDismissed();
void __cdecl OnUpdateError();
// 1 after the downloaded installer was verified and started, -1 when it was refused.
int __cdecl OnRunInstaller(const wchar_t* path);
}

} // namespace travaline
