#pragma once

#include <memory>

namespace travaline {

class UpdateRun;

// Makes run the update run the callbacks act for.
void PublishUpdateRun(std::shared_ptr<UpdateRun> run);

// From now on the callbacks no longer act for run, if it was the published one. A callback that
// already found it keeps its share of it and finishes without being waited for.
void WithdrawUpdateRun(const std::shared_ptr<UpdateRun>& run);

// Handed to WinSparkle, which may call them on any thread. They act for the published update
// run, if any, and reach the UI thread only by posting its private messages.
extern "C" {
void __cdecl OnUpdateDismissed();
void __cdecl OnUpdateError();
// 1 after the downloaded installer was verified and started, -1 when it was refused.
int __cdecl OnRunInstaller(const wchar_t* path);
}

} // namespace travaline
