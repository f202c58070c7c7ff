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

// Opens a file for reading with read-sharing only, so that nobody can change, replace or delete
// it while the handle is open. Refuses, by its path and again on the opened handle, a reparse
// point (a symbolic link, a junction or the like) and anything but a plain file.
// INVALID_HANDLE_VALUE when refused or not opened.
HANDLE OpenPlainFileForReading(const wchar_t* path);

// The full path of the file an open handle refers to, with every link on the way resolved, in
// the drive-letter or UNC form that programs and libraries are started from. Nothing when the
// file has no such path, or when that form leads to another file once Windows normalises it (a
// trailing dot or space, a device name).
std::optional<std::wstring> FinalPathOf(HANDLE file);

// The full path of a file in the executable's folder; nothing when the executable's path does
// not fit in 32767 wide characters or has no folder.
std::optional<std::wstring> PathBesideExecutable(const wchar_t* fileName);

} // namespace travaline
