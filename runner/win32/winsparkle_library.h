#pragma once

#include <windows.h>

#include <optional>
#include <string_view>

namespace travaline {

// The functions of the update framework's C interface that the runner calls, declared here
// from their documented behaviour; the library is loaded at run time, never linked.
namespace winsparkle {
using UpdateDismissedCallback = void(__cdecl*)();
using ErrorCallback = void(__cdecl*)();
using RunInstallerCallback = int(__cdecl*)(const wchar_t* path);

using SetEddsaPublicKey = int(__cdecl*)(const char* base64Key);
using SetAppcastUrl = void(__cdecl*)(const char* url);
using SetAppDetails = void(__cdecl*)(const wchar_t* companyName, const wchar_t* appName,
                                     const wchar_t* appVersion);
using SetAppBuildVersion = void(__cdecl*)(const wchar_t* build);
using SetLang = void(__cdecl*)(const char* language);
using SetHttpHeader = void(__cdecl*)(const char* name, const char* value);
using SetAutomaticCheckForUpdates = void(__cdecl*)(int state);
using SetUpdateDismissedCallback = void(__cdecl*)(UpdateDismissedCallback callback);
using SetErrorCallback = void(__cdecl*)(ErrorCallback callback);
using SetUserRunInstallerCallback = void(__cdecl*)(RunInstallerCallback callback);
using Init = void(__cdecl*)();
using CheckUpdateWithUiAndInstall = void(__cdecl*)();
using Cleanup = void(__cdecl*)();
} // namespace winsparkle

struct WinSparkleFunctions {
    winsparkle::SetEddsaPublicKey setEddsaPublicKey = nullptr;
    winsparkle::SetAppcastUrl setAppcastUrl = nullptr;
    winsparkle::SetAppDetails setAppDetails = nullptr;
    winsparkle::SetAppBuildVersion setAppBuildVersion = nullptr;
    winsparkle::SetLang setLang = nullptr;
    winsparkle::SetHttpHeader setHttpHeader = nullptr;
    winsparkle::SetAutomaticCheckForUpdates setAutomaticCheckForUpdates = nullptr;
    winsparkle::SetUpdateDismissedCallback setUpdateDismissedCallback = nullptr;
    winsparkle::SetErrorCallback setErrorCallback = nullptr;
    winsparkle::SetUserRunInstallerCallback setUserRunInstallerCallback = nullptr;
    winsparkle::Init init = nullptr;
    winsparkle::CheckUpdateWithUiAndInstall checkUpdateWithUiAndInstall = nullptr;
};

// Loads WinSparkle.dll from the executable's folder, only when it is a plain file (no link)
// whose SHA-256 digest is expectedSha256. The file stays open with read-sharing only from before
// hashing until after loading, so it cannot be replaced in between, and is loaded through the
// path of that open file. Null when missing, a link, different or not loadable.
HMODULE LoadVerifiedWinSparkle(std::string_view expectedSha256);

// The twelve functions the runner calls, looked up by name; nothing when any is missing.
std::optional<WinSparkleFunctions> FindWinSparkleFunctions(HMODULE module);

// win_sparkle_cleanup, looked up only when an update run ends; null when missing.
winsparkle::Cleanup FindWinSparkleCleanup(HMODULE module);

} // namespace travaline
