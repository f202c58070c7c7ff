#include "win32/file_checks.h"
#include "win32/sha256_file.h"
#include "win32/update_run.h"

namespace travaline {

std::optional<std::wstring> UpdateRun::VerifyHeldInstaller(const wchar_t* path) {
    if (path == nullptr)
        return std::nullopt;
    CloseHeldInstaller();
    heldInstaller = OpenPlainFileForReading(path);
    if (heldInstaller == INVALID_HANDLE_VALUE)
        return std::nullopt;
    // From here on the file is reached only through what the held handle names, so a folder
    // link above it that changes later cannot put another file in its place.
    std::optional<std::wstring> finalPath = FinalPathOf(heldInstaller);
    if (!finalPath)
        return std::nullopt;

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(heldInstaller, &size) || size.QuadPart != expected.bytes)
        return std::nullopt;
    if (Sha256FileHex(heldInstaller) != expected.sha256)
        return std::nullopt;
    const std::optional<FileVersion> version = ReadFileVersion(finalPath->c_str());
    if (!version || *version != expected.version)
        return std::nullopt;
    return finalPath;
}

void UpdateRun::CloseHeldInstaller() {
    if (heldInstaller == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(heldInstaller);
    heldInstaller = INVALID_HANDLE_VALUE;
}

} // namespace travaline
