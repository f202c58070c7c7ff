#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace travaline {

// The four parts of a file version: major, minor, patch, build.
using FileVersion = std::array<std::uint32_t, 4>;

// The file version of the fixed part of a file's version resource; nothing when the file has
// no readable version resource, or one larger than 1 MiB.
std::optional<FileVersion> ReadFileVersion(const wchar_t* path);

// Whether a path names something that exists and is not a reparse point (a symbolic link, a
// junction or the like).
bool ExistsAndIsNoReparsePoint(const wchar_t* path);

// Whether an open handle is a file that is neither a directory nor a reparse point. Checked on
// the handle too, since the path may have been swapped for a link after it was checked.
bool IsPlainFile(HANDLE file);

// The full path of a file in the executable's folder; nothing when the executable's path does
// not fit in 32767 wide characters or has no folder.
std::optional<std::wstring> PathBesideExecutable(const wchar_t* fileName);

} // namespace travaline
