#include "win32/file_checks.h"

#include <cstring>
#include <vector>

namespace travaline {
namespace {

constexpr DWORD kMaxVersionInfoBytes = 0x100000;
constexpr DWORD kFixedFileInfoSignature = 0xFEEF04BD;
constexpr DWORD kPathBufferUnits = 32768;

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
    if (!VerQueryValueW(block.data(), L"\\", &fixed, &fixedSize) || fixed == nullptr ||
        fixedSize < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, fixed, sizeof info);
    if (info.dwSignature != kFixedFileInfoSignature)
        return std::nullopt;
    return FileVersion{HIWORD(info.dwFileVersionMS), LOWORD(info.dwFileVersionMS),
                       HIWORD(info.dwFileVersionLS), LOWORD(info.dwFileVersionLS)};
}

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

std::optional<std::wstring> PathBesideExecutable(const wchar_t* fileName) {
    std::wstring path(kPathBufferUnits, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), kPathBufferUnits);
    if (length == 0 || length >= kPathBufferUnits)
        return std::nullopt;
    path.resize(length);
    const std::size_t separator = path.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return std::nullopt;
    path.resize(separator + 1);
    return path + fileName;
}

} // namespace travaline
