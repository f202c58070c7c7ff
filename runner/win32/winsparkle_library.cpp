#include "win32/winsparkle_library.h"

#include "win32/file_checks.h"
#include "win32/sha256_file.h"

#include <string>

namespace travaline {
namespace {

// Only the system folder and the library's own folder serve its imports, never the current
// folder or PATH.
constexpr DWORD kLoadFlags = LOAD_LIBRARY_SEARCH_SYSTEM32 | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR;

template <typename Function> bool Find(HMODULE module, const char* name, Function& function) {
    // Through void(*)(), the one function pointer type every other converts from without a
    // warning.
    function =
        reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    return function != nullptr;
}

} // namespace

HMODULE LoadVerifiedWinSparkle(std::string_view expectedSha256) {
    const std::optional<std::wstring> path = PathBesideExecutable(L"WinSparkle.dll");
    if (!path)
        return nullptr;
    const HANDLE file = OpenPlainFileForReading(path->c_str());
    if (file == INVALID_HANDLE_VALUE)
        return nullptr;
    // Loaded through what the held handle names, so a link above the file that changes after
    // hashing cannot put another library in its place.
    const std::optional<std::wstring> finalPath = FinalPathOf(file);
    HMODULE module = nullptr;
    if (finalPath) {
        const std::string digest = Sha256FileHex(file);
        if (!digest.empty() && digest == expectedSha256)
            module = LoadLibraryExW(finalPath->c_str(), nullptr, kLoadFlags);
    }
    CloseHandle(file);
    return module;
}

std::optional<WinSparkleFunctions> FindWinSparkleFunctions(HMODULE module) {
    WinSparkleFunctions functions;
    const bool complete =
        Find(module, "win_sparkle_set_eddsa_public_key", functions.setEddsaPublicKey) &&
        Find(module, "win_sparkle_set_appcast_url", functions.setAppcastUrl) &&
        Find(module, "win_sparkle_set_app_details", functions.setAppDetails) &&
        Find(module, "win_sparkle_set_app_build_version", functions.setAppBuildVersion) &&
        Find(module, "win_sparkle_set_lang", functions.setLang) &&
        Find(module, "win_sparkle_set_http_header", functions.setHttpHeader) &&
        Find(module, "win_sparkle_set_automatic_check_for_updates",
             functions.setAutomaticCheckForUpdates) &&
        Find(module, "win_sparkle_set_update_dismissed_callback",
             functions.setUpdateDismissedCallback) &&
        Find(module, "win_sparkle_set_error_callback", functions.setErrorCallback) &&
        Find(module, "win_sparkle_set_user_run_installer_callback",
             functions.setUserRunInstallerCallback) &&
        Find(module, "win_sparkle_init", functions.init) &&
        Find(module, "win_sparkle_check_update_with_ui_and_install",
             functions.checkUpdateWithUiAndInstall);
    if (!complete)
        return std::nullopt;
    return functions;
}

winsparkle::Cleanup FindWinSparkleCleanup(HMODULE module) {
    winsparkle::Cleanup cleanup = nullptr;
    Find(module, "win_sparkle_cleanup", cleanup);
    return cleanup;
}

} // namespace travaline
