#include "update_installer_fixture.h"

#include "win32/update_settings.h"

namespace travaline {

using namespace test_support;

void UpdateInstallerTest::SetUp() {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    folder = FreshFolder(Wide(std::string(test->test_suite_name()) + "." + test->name()));
    logPath = folder + L"winsparkle.log";
    // Names the log that Calls reads, and must be set before the library is loaded and called.
    SetEnvironmentVariableW(L"FAKE_WINSPARKLE_LOG", logPath.c_str());
    SetEnvironmentVariableW(L"FAKE_WINSPARKLE_KEY_RESULT", nullptr);
    window =
        CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PlaceWinSparkle(L"fake_winsparkle.dll");
    // Taken from the copied file, so the expected digest follows whatever library was built.
    winSparkleSha256 = FileSha256(WinSparklePath());
    MakeInstaller(winSparkleSha256);
}

void UpdateInstallerTest::TearDown() {
    // Goes first: the installer uses the window destroyed below, and a loaded DLL cannot be
    // deleted.
    installer.reset();
    EXPECT_FALSE(WinSparkleLoaded()) << "WinSparkle.dll still loaded after the installer went";
    DestroyWindow(window);
    DeleteFileW(WinSparklePath().c_str());
    SetEnvironmentVariableW(L"FAKE_WINSPARKLE_LOG", nullptr);
    SetEnvironmentVariableW(L"FAKE_WINSPARKLE_KEY_RESULT", nullptr);
}

void UpdateInstallerTest::PlaceWinSparkle(const wchar_t* variant) {
    CopyOver(ExecutableFolder() + variant, WinSparklePath());
}

std::wstring UpdateInstallerTest::WinSparklePath() {
    return ExecutableFolder() + L"WinSparkle.dll";
}

bool UpdateInstallerTest::WinSparkleLoaded() {
    return GetModuleHandleW(L"WinSparkle.dll") != nullptr;
}

void UpdateInstallerTest::MakeInstaller(const std::string& digest) {
    // Assignment alone would build the new installer before destroying the old one, so two would
    // exist for a moment.
    installer.reset();
    UpdateSettings settings = ProductUpdateSettings();
    settings.winSparkleSha256 = digest;
    // The callback appends to the fixture's own list, which therefore carries on across
    // installers.
    installer = std::make_unique<UpdateInstaller>(
        window, [this](const char* method) { notifications.emplace_back(method); }, settings);
}

ChannelValue::Map UpdateInstallerTest::RequestFor(const std::wstring& installerPath,
                                                  const char* language, std::int32_t build) {
    // Size and digest are read from the file itself, so the request matches it and a test can
    // spoil one field at a time.
    ChannelValue::Map release{{"version", "0.1.9"},
                              {"build", build},
                              {"bytes", FileSize(installerPath)},
                              {"sha256", FileSha256(installerPath)}};
    return {{"ticket", "ticket_0123456789.ABCDEFGHIJ:klmnopqrstu-vwxyz"},
            {"language", language},
            {"release", std::move(release)}};
}

// A line counts only once its newline is there: "init\ncle" gives just "init". A missing log gives
// no lines.
std::vector<std::string> UpdateInstallerTest::Calls() const {
    std::vector<std::string> lines;
    std::string line;
    for (const char character : ReadFileBytes(logPath)) {
        if (character == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += character;
        }
    }
    return lines;
}

void UpdateInstallerTest::ClearCalls() const {
    DeleteFileW(logPath.c_str());
}

int UpdateInstallerTest::Fire(const char* callback, const wchar_t* path) {
    using FireFunction = int(__cdecl*)(const char*, const wchar_t*);
    const HMODULE library = GetModuleHandleW(L"WinSparkle.dll");
    // -1000 marks a library that is not loaded, apart from the 0 and -1 the tests expect of
    // callbacks.
    if (library == nullptr)
        return -1000;
    const auto fire = reinterpret_cast<FireFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "fake_winsparkle_fire")));
    return fire(callback, path);
}

HANDLE UpdateInstallerTest::FireAsync(const char* callback, const wchar_t* path) {
    using FireFunction = HANDLE(__cdecl*)(const char*, const wchar_t*);
    const HMODULE library = GetModuleHandleW(L"WinSparkle.dll");
    // Null tells the caller that the library is not loaded and nothing was fired.
    if (library == nullptr)
        return nullptr;
    const auto fire = reinterpret_cast<FireFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(library, "fake_winsparkle_fire_async")));
    return fire(callback, path);
}

void UpdateInstallerTest::DeliverMessages() {
    MSG message;
    // Takes only this window's messages and returns once none is waiting, without blocking. What
    // the installer does not claim is dispatched as usual.
    while (PeekMessageW(&message, window, 0, 0, PM_REMOVE)) {
        if (!installer->HandleUpdateMessage(message.message, message.wParam)) {
            DispatchMessageW(&message);
        }
    }
}

std::wstring UpdateInstallerTest::CopyInstaller(const wchar_t* version, const wchar_t* name) const {
    std::wstring path = folder + name;
    // The version is part of the file name: 0_1_9_10 selects fake_installer_0_1_9_10.exe.
    CopyOver(ExecutableFolder() + L"fake_installer_" + version + L".exe", path);
    return path;
}

} // namespace travaline
