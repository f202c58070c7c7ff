// The update path with the project's real setup program in place of the stand-in installer:
// tests/packaging/setup_test makes one for release 0.1.9 build 10 and names it in
// TRAVALINE_REAL_SETUP, runs this test with a client of build 9 installed, and then checks that
// build 10 was installed and started. Skipped when the variable is unset (tests/win32/run).

#include "update_installer_fixture.h"

#include <chrono>

namespace travaline {
namespace {

using namespace test_support;

TEST_F(UpdateInstallerTest, RealSetupProgramIsVerifiedStartedAndShutdownFollows) {
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"TRAVALINE_REAL_SETUP", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        GTEST_SKIP() << "TRAVALINE_REAL_SETUP names no setup program";
    // Where the update framework would have downloaded it.
    const std::wstring setup = folder + L"travaline-setup-0.1.9.10.exe";
    CopyOver(path, setup);

    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    EXPECT_EQ(Fire("run_installer", setup.c_str()), 1);
    DeliverMessages();
    EXPECT_EQ(notifications, std::vector<std::string>{"shutdownForUpdate"});
}

} // namespace
} // namespace travaline
