#include "win32/exclusive_lock.h"
#include "win32/file_checks.h"
#include "win32/sha256_file.h"
#include "win32/update_installer.h"

namespace travaline {

bool UpdateInstaller::VerifyInstaller(const wchar_t* path) {
    ExclusiveLock lock(s_runLock);
    return VerifyHeldInstaller(path);
}

bool UpdateInstaller::VerifyHeldInstaller(const wchar_t* path) {
    if (path == nullptr || !ExistsAndIsNoReparsePoint(path))
        return false;
    CloseHeldInstaller();
    // A link is opened as itself, not followed, so IsPlainFile sees what the path names now.
    heldInstaller = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (heldInstaller == INVALID_HANDLE_VALUE || !IsPlainFile(heldInstaller))
        return false;

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(heldInstaller, &size) || size.QuadPart != expectedBytes)
        return false;
    if (Sha256FileHex(heldInstaller) != expectedSha256)
        return false;
    const std::optional<FileVersion> version = ReadFileVersion(path);
    return version &&
           *version == FileVersion{offeredMajor, offeredMinor, offeredPatch, offeredBuild};
}

void UpdateInstaller::CloseHeldInstaller() {
    if (heldInstaller == INVALID_HANDLE_VALUE)
        return;
    CloseHandle(heldInstaller);
    heldInstaller = INVALID_HANDLE_VALUE;
}

} // namespace travaline
