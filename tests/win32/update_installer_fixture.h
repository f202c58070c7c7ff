#pragma once

#include "update/channel_value.h"
#include "win32/update_installer.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace travaline {

// An UpdateInstaller owned by a message-only window of the test thread, with the stand-in
// WinSparkle.dll beside the test program and the installer told that library's digest.
class UpdateInstallerTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a stand-in library (a file name beside the test program) in place as WinSparkle.dll.
    static void PlaceWinSparkle(const wchar_t* variant);
    static std::wstring WinSparklePath();
    static bool WinSparkleLoaded();

    // A new installer with the given expected digest of WinSparkle.dll.
    void MakeInstaller(const std::string& digest);

    // A valid "installUpdate" argument announcing the given file as release 0.1.9, build 10.
    static ChannelValue::Map RequestFor(const std::wstring& installerPath,
                                        const char* language = "en", std::int32_t build = 10);

    // The stand-in library's calls so far, one per line.
    std::vector<std::string> Calls() const;
    void ClearCalls() const;

    // Runs a callback the stand-in library was given, on a thread of its own; returns its result.
    static int Fire(const char* callback, const wchar_t* path = nullptr);
    static HANDLE FireAsync(const char* callback, const wchar_t* path);

    // Hands the private messages posted so far to the installer, as the window would.
    void DeliverMessages();

    // A copy of a stand-in installer in this test's folder.
    std::wstring CopyInstaller(const wchar_t* version, const wchar_t* name) const;

    std::wstring folder;
    std::wstring logPath;
    HWND window = nullptr;
    std::string winSparkleSha256;
    std::vector<std::string> notifications;
    std::unique_ptr<UpdateInstaller> installer;
};

} // namespace travaline
