// A stand-in for WinSparkle.dll in the update installer's tests. Every call is appended as one
// line to the file named by FAKE_WINSPARKLE_LOG, which outlives the library's unloading. The
// value the public key setter returns comes from FAKE_WINSPARKLE_KEY_RESULT (1 when unset).
// fake_winsparkle_fire runs a callback it was given on a thread of its own, as the framework
// does; such a thread keeps the library loaded until it ends, like a framework whose cleanup
// does not wait for its threads.
//
// With FAKE_WINSPARKLE_PLAN naming a file, the check with dialog also plays the framework's
// update run by itself, on such a thread, as the file says (one setting a line):
//   installer <path>   the downloaded installer, handed to the run-installer callback
//   download_ms <n>    how long the download and the user's "Install" take first (300)
//   dismiss_ms <n>     the user closes the dialog this long after the run's end
// A refused installer (the callback's -1) is reported through the error callback, as the
// framework reports a failed installer launch. tests/windows/update-under-wine drives the
// client this way.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

using VoidCallback = void(__cdecl*)();
using RunInstallerCallback = int(__cdecl*)(const wchar_t*);

VoidCallback g_dismissed = nullptr;
VoidCallback g_error = nullptr;
RunInstallerCallback g_runInstaller = nullptr;

std::string Utf8(const wchar_t* text) {
    if (text == nullptr)
        return "(null)";
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size > 0 ? size : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.resize(utf8.size() - 1);
    return utf8;
}

std::string Text(const char* text) {
    return text == nullptr ? "(null)" : text;
}

std::string Address(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

template <typename Function> std::string Address(Function function) {
    return Address(reinterpret_cast<const void*>(function));
}

void Record(const std::string& line) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"FAKE_WINSPARKLE_LOG", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    const HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    const std::string text = line + "\n";
    DWORD written = 0;
    WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    CloseHandle(file);
}

struct Firing {
    std::string callback;
    std::wstring path;
    bool nullPath = false;
};

DWORD WINAPI FireOnThread(void* parameter) {
    const auto* firing = static_cast<Firing*>(parameter);
    Record("fire " + firing->callback);
    int result = 0;
    if (firing->callback == "dismissed" && g_dismissed != nullptr) {
        g_dismissed();
    } else if (firing->callback == "error" && g_error != nullptr) {
        g_error();
    } else if (firing->callback == "run_installer" && g_runInstaller != nullptr) {
        result = g_runInstaller(firing->nullPath ? nullptr : firing->path.c_str());
    } else {
        result = -100;
    }
    delete firing;
    // Ends the thread and drops the reference the thread took on this library.
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&FireOnThread), &self);
    FreeLibraryAndExitThread(self, static_cast<DWORD>(result));
}

#ifndef FAKE_WINSPARKLE_WITHOUT_CHECK_UPDATE
// The update run that FAKE_WINSPARKLE_PLAN describes, with the callbacks given before it.
struct UpdateRun {
    std::wstring installer;
    DWORD downloadMs = 300;
    bool dismiss = false;
    DWORD dismissMs = 0;
    VoidCallback dismissed = nullptr;
    VoidCallback error = nullptr;
    RunInstallerCallback runInstaller = nullptr;
};

std::wstring Wide(const std::string& utf8) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, wide.data(), size);
    wide.resize(wide.size() - 1);
    return wide;
}

// The plan, or false when there is none to play.
bool ReadPlan(UpdateRun& run) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"FAKE_WINSPARKLE_PLAN", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return false;
    std::ifstream plan(path);
    std::string line;
    while (std::getline(plan, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.rfind("installer ", 0) == 0)
            run.installer = Wide(line.substr(10));
        else if (line.rfind("download_ms ", 0) == 0)
            run.downloadMs = static_cast<DWORD>(std::strtoul(line.c_str() + 12, nullptr, 10));
        else if (line.rfind("dismiss_ms ", 0) == 0) {
            run.dismiss = true;
            run.dismissMs = static_cast<DWORD>(std::strtoul(line.c_str() + 11, nullptr, 10));
        }
    }
    return !run.installer.empty();
}

DWORD WINAPI PlayUpdateRun(void* parameter) {
    const auto* run = static_cast<UpdateRun*>(parameter);
    Sleep(run->downloadMs);
    int result = -100;
    if (run->runInstaller != nullptr)
        result = run->runInstaller(run->installer.c_str());
    Record("run_installer " + Utf8(run->installer.c_str()) + " -> " + std::to_string(result));
    if (result == -1 && run->error != nullptr) {
        Record("fire error");
        run->error();
    }
    if (run->dismiss && run->dismissed != nullptr) {
        Sleep(run->dismissMs);
        Record("fire dismissed");
        run->dismissed();
    }
    delete run;
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&PlayUpdateRun), &self);
    FreeLibraryAndExitThread(self, 0);
}

// Starts the planned update run on a thread that holds a reference on this library.
void StartPlannedRun() {
    auto* run = new UpdateRun{};
    if (!ReadPlan(*run)) {
        delete run;
        return;
    }
    run->dismissed = g_dismissed;
    run->error = g_error;
    run->runInstaller = g_runInstaller;
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&PlayUpdateRun), &self);
    const HANDLE thread = CreateThread(nullptr, 0, &PlayUpdateRun, run, 0, nullptr);
    if (thread == nullptr) {
        delete run;
        FreeLibrary(self);
        return;
    }
    CloseHandle(thread);
}
#endif

} // namespace

extern "C" {

__declspec(dllexport) int __cdecl win_sparkle_set_eddsa_public_key(const char* key) {
    Record("set_eddsa_public_key " + Text(key));
    wchar_t result[16];
    const DWORD length = GetEnvironmentVariableW(L"FAKE_WINSPARKLE_KEY_RESULT", result, 16);
    return length == 0 || length >= 16 ? 1 : _wtoi(result);
}

__declspec(dllexport) void __cdecl win_sparkle_set_appcast_url(const char* url) {
    Record("set_appcast_url " + Text(url));
}

__declspec(dllexport) void __cdecl win_sparkle_set_app_details(const wchar_t* company,
                                                               const wchar_t* app,
                                                               const wchar_t* version) {
    Record("set_app_details " + Utf8(company) + "|" + Utf8(app) + "|" + Utf8(version));
}

__declspec(dllexport) void __cdecl win_sparkle_set_app_build_version(const wchar_t* build) {
    Record("set_app_build_version " + Utf8(build));
}

__declspec(dllexport) void __cdecl win_sparkle_set_lang(const char* language) {
    Record("set_lang " + Text(language));
}

__declspec(dllexport) void __cdecl win_sparkle_set_http_header(const char* name,
                                                               const char* value) {
    Record("set_http_header " + Text(name) + "|" + Text(value));
}

__declspec(dllexport) void __cdecl win_sparkle_set_automatic_check_for_updates(int state) {
    Record("set_automatic_check_for_updates " + std::to_string(state));
}

__declspec(dllexport) void __cdecl win_sparkle_set_update_dismissed_callback(
    VoidCallback callback) {
    g_dismissed = callback;
    Record("set_update_dismissed_callback " + Address(callback));
}

__declspec(dllexport) void __cdecl win_sparkle_set_error_callback(VoidCallback callback) {
    g_error = callback;
    Record("set_error_callback " + Address(callback));
}

__declspec(dllexport) void __cdecl win_sparkle_set_user_run_installer_callback(
    RunInstallerCallback callback) {
    g_runInstaller = callback;
    Record("set_user_run_installer_callback " + Address(callback));
}

__declspec(dllexport) void __cdecl win_sparkle_init() {
    Record("init");
}

#ifndef FAKE_WINSPARKLE_WITHOUT_CHECK_UPDATE
__declspec(dllexport) void __cdecl win_sparkle_check_update_with_ui_and_install() {
    Record("check_update_with_ui_and_install");
    StartPlannedRun();
}
#endif

__declspec(dllexport) void __cdecl win_sparkle_cleanup() {
    g_dismissed = nullptr;
    g_error = nullptr;
    g_runInstaller = nullptr;
    Record("cleanup");
}

// Starts a callback ("dismissed", "error" or "run_installer" with path, which may be null) on a
// new thread. The thread's exit code is the callback's result, -100 when it was not given.
__declspec(dllexport) HANDLE
    __cdecl fake_winsparkle_fire_async(const char* callback, const wchar_t* path) {
    auto* firing = new Firing{callback, path == nullptr ? L"" : path, path == nullptr};
    HMODULE self = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                       reinterpret_cast<LPCWSTR>(&fake_winsparkle_fire_async), &self);
    const HANDLE thread = CreateThread(nullptr, 0, &FireOnThread, firing, 0, nullptr);
    if (thread == nullptr) {
        delete firing;
        FreeLibrary(self);
    }
    return thread;
}

// The same, waiting for the callback's result.
__declspec(dllexport) int __cdecl fake_winsparkle_fire(const char* callback, const wchar_t* path) {
    const HANDLE thread = fake_winsparkle_fire_async(callback, path);
    if (thread == nullptr)
        return -101;
    WaitForSingleObject(thread, INFINITE);
    DWORD result = 0;
    GetExitCodeThread(thread, &result);
    CloseHandle(thread);
    return static_cast<int>(result);
}

} // extern "C"
