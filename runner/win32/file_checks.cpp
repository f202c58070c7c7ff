/*
 * Opens files without following a link at the end of the path, derives a path from an open handle
 * and reads version resources. OpenPlainFileForReading tests the path first and the opened handle
 * second. Its handle can go to FinalPathOf, whose result suits ReadFileVersion, which takes a path
 * and no handle. Failures come back as an empty optional, false or INVALID_HANDLE_VALUE, without
 * an error code. The functions share no state.
 */
#include "win32/file_checks.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace travaline {
namespace {

// Caps the allocation in ReadFileVersion, whose size comes from the file itself.
constexpr DWORD kMaxVersionInfoBytes = 0x100000;
constexpr DWORD kFixedFileInfoSignature = 0xFEEF04BD;
constexpr DWORD kPathBufferUnits = 32768;

// A file index is unique only within its volume, so the serial number and both index halves must
// agree. A failed query counts as a different file, which makes FinalPathOf refuse.
bool IsSameFile(HANDLE first, HANDLE second) {
    BY_HANDLE_FILE_INFORMATION one{};
    BY_HANDLE_FILE_INFORMATION other{};
    return GetFileInformationByHandle(first, &one) && GetFileInformationByHandle(second, &other) &&
           one.dwVolumeSerialNumber == other.dwVolumeSerialNumber &&
           one.nFileIndexHigh == other.nFileIndexHigh && one.nFileIndexLow == other.nFileIndexLow;
}

} // namespace

std::optional<FileVersion> ReadFileVersion(const wchar_t* path) {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &unused);
    if (size == 0 || size > kMaxVersionInfoBytes)
        return std::nullopt;
    std::vector<BYTE> block(size, 0);
    if (!GetFileVersionInfoW(path, 0, size, block.data()))
        return std::nullopt;

    void* fixed = nullptr;
    UINT fixedSize = 0;
    // The root block points into block, so it needs no freeing but must not outlive the vector.
    if (!VerQueryValueW(block.data(), L"\\", &fixed, &fixedSize) || fixed == nullptr ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO info;
    // Copied out, so that no alignment of the pointer within the byte buffer is assumed.
    std::memcpy(&info, fixed, sizeof info);
    if (info.dwSignature != kFixedFileInfoSignature)
        return std::nullopt;
    // Each DWORD packs two 16-bit parts: 0x00020005 and 0x0001000C give 2, 5, 1, 12.
    return FileVersion{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
                       HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS)};
}

// Looks only at the last component: a link among the parent folders is followed unnoticed, and
// FinalPathOf resolves it later. A path whose attributes cannot be read gives false.
bool ExistsAndIsNoReparsePoint(const wchar_t* path) {
    const DWORD attributes = GetFileAttributesW(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0;
}

bool IsPlainFile(HANDLE file) {
    FILE_ATTRIBUTE_TAG_INFO info{};
    if (!GetFileInformationByHandleEx(file, FileAttributeTagInfo, &info, sizeof info))
        return false;
    return (info.FileAttributes & (FILE_ATTRIBUTE_REPARSE_POINT | FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

HANDLE OpenPlainFileForReading(const wchar_t* path) {
    if (!ExistsAndIsNoReparsePoint(path))
        return INVALID_HANDLE_VALUE;
    // A link is opened as itself, not followed, so IsPlainFile sees what the path names now.
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (file == INVALID_HANDLE_VALUE || IsPlainFile(file))
        return file;
    CloseHandle(file);
    return INVALID_HANDLE_VALUE;
}

std::optional<std::wstring> FinalPathOf(HANDLE file) {
    constexpr DWORD kFlags = FILE_NAME_NORMALIZED | VOLUME_NAME_DOS;
    // Without a buffer the call returns the size including the terminating null; on success the
    // second call returns the length without it. For "\\?\C:\a.exe" needed is 13 and length 12, so
    // a length of needed or more means the path grew in between.
    const DWORD needed = GetFinalPathNameByHandleW(file, nullptr, 0, kFlags);
    if (needed == 0 || needed > kPathBufferUnits)
        return std::nullopt;
    std::wstring path(needed, L'\0');
    const DWORD length = GetFinalPathNameByHandleW(file, path.data(), needed, kFlags);
    if (length == 0 || length >= needed)
        return std::nullopt;
    path.resize(length);

    // "\\?\C:\..." and "\\?\UNC\server\..." become "C:\..." and "\\server\...".
    const std::wstring_view longPrefix = L"\\\\?\\";
    const std::wstring_view uncPrefix = L"\\\\?\\UNC\\";
    std::wstring plain;
    if (path.starts_with(uncPrefix)) {
        // "\\?\UNC\srv\x" loses its first 8 units and gains two backslashes, giving "\\srv\x".
        plain = L"\\\\" + path.substr(uncPrefix.size());
    } else if (path.starts_with(longPrefix) && path.size() >= longPrefix.size() + 3 &&
               path[longPrefix.size() + 1] == L':' && path[longPrefix.size() + 2] == L'\\') {
        plain = path.substr(longPrefix.size());
    } else {
        return std::nullopt;
    }

    // Windows normalises a plain path (dropping a trailing dot or space, reading a device name),
    // so the plain form must lead back to this very file.
    const HANDLE reopened = CreateFileW(
        plain.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (reopened == INVALID_HANDLE_VALUE)
        return std::nullopt;
    const bool same = IsSameFile(file, reopened);
    CloseHandle(reopened);
    // For a file named "setup.exe." the plain form opens "setup.exe", if there is one, and the two
    // identities differ.
    if (!same)
        return std::nullopt;
    return plain;
}

std::optional<std::wstring> PathBesideExecutable(const wchar_t* fileName) {
    std::wstring path(kPathBufferUnits, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), kPathBufferUnits);
    // A path that does not fit is cut and reported with the full buffer size, so that length is
    // refused too.
    if (length == 0 || length >= kPathBufferUnits)
        return std::nullopt;
    path.resize(length);
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return std::nullopt;
    // Keeps the separator, so "C:\App\run.exe" becomes "C:\App\" and the name can follow directly.
    path.resize(separator + 1);
    return path + fileName;
}

} // namespace travaline
