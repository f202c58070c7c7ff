#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

namespace travaline::test_support {

// The folder of the test executable, where the stand-in binaries are built, with a final
// backslash.
std::wstring ExecutableFolder();

// A new, empty folder for one test under the executable's folder, with a final backslash.
std::wstring FreshFolder(const std::wstring& name);

std::wstring Wide(const std::string& utf8);

void WriteFileBytes(const std::wstring& path, const std::string& bytes);
std::string ReadFileBytes(const std::wstring& path);
void AppendByte(const std::wstring& path, char byte);
void CopyOver(const std::wstring& from, const std::wstring& to);
std::int64_t FileSize(const std::wstring& path);
std::string FileSha256(const std::wstring& path);

// Whether the file could be opened for writing right now: false while someone holds it open
// without write sharing.
bool CanOpenForWriting(const std::wstring& path);

// Makes link a folder link to target, an existing folder given by its full path, replacing a
// link already there: a junction where Windows has them, a Unix symbolic link under Wine (whose
// files see through it as through a plain folder). False when neither could be made.
bool LinkFolder(const std::wstring& link, const std::wstring& target);

// Waits until the file exists, at most the given time.
bool WaitForFile(const std::wstring& path, std::chrono::milliseconds timeout);

// Waits until the condition holds, at most the given time.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout);

} // namespace travaline::test_support
