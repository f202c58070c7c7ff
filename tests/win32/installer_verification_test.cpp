// The downloaded installer, handed over through the run-installer callback on WinSparkle's
// thread: started only when its size, digest and file version match the request.

#include "update_installer_fixture.h"

#include "win32/utf8.h"

#include <chrono>

namespace travaline {
namespace {

using namespace test_support;
using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

// The accepted path from end to end: Fire blocks until the callback thread ends and returns its
// result, the installer's marker file proves the start, and the shutdown notification appears once
// this thread delivers its messages.
TEST_F(UpdateInstallerTest, VerifiedInstallerIsStartedAndShutdownFollows) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    EXPECT_EQ(Fire("run_installer", setup.c_str()), 1);

    ASSERT_TRUE(WaitForFile(setup + L".ran", 20s));
    const std::string commandLine = ReadFileBytes(setup + L".ran");
    EXPECT_NE(commandLine.find("setup.exe"), std::string::npos) << commandLine;
    // The expected tail is 16 characters long including its leading space, so the two switches
    // must be the last thing on the command line.
    EXPECT_EQ(commandLine.substr(commandLine.size() - 16), " /SP- /NORESTART") << commandLine;

    DeliverMessages();
    EXPECT_EQ(notifications, Lines{"shutdownForUpdate"});
}

TEST_F(UpdateInstallerTest, InstallerThatDiffersFromTheRequestIsRefused) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    const std::wstring longer = CopyInstaller(L"0_1_9_10", L"longer.exe");
    // One extra byte makes the size differ from the request.
    AppendByte(longer, 'x');
    // Same size and version, another digest.
    std::string bytes = ReadFileBytes(setup);
    // XOR with a nonzero value changes the byte whatever it was, so the contents surely differ
    // while the length stays the same.
    bytes.back() = static_cast<char>(bytes.back() ^ 0x5A);
    const std::wstring altered = folder + L"altered.exe";
    WriteFileBytes(altered, bytes);
    const std::wstring subfolder = folder + L"folder.exe";
    // A folder with an installer's name: the path exists but is no file.
    CreateDirectoryW(subfolder.c_str(), nullptr);

    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    // One run serves all the attempts, so each refusal must also leave it able to judge the next
    // path.
    for (const std::wstring& path : {longer, altered, folder + L"missing.exe", subfolder}) {
        EXPECT_EQ(Fire("run_installer", path.c_str()), -1) << Utf8FromWide(path.c_str());
    }
    // The fake library passes on a real null pointer here, not an empty string.
    EXPECT_EQ(Fire("run_installer", nullptr), -1);

    DeliverMessages();
    EXPECT_EQ(notifications, Lines{});
    EXPECT_TRUE(WinSparkleLoaded()) << "a refused installer must leave the run open";
    // The half second is spent once; by the time it is over, the altered copy has had the same
    // chance to run, so its check needs no further wait.
    EXPECT_FALSE(WaitForFile(longer + L".ran", 500ms));
    EXPECT_FALSE(WaitForFile(altered + L".ran", 0ms));
}

TEST_F(UpdateInstallerTest, InstallerWithAnotherBuildInItsFileVersionIsRefused) {
    // 0.1.9.11 announced as 0.1.9 build 10, with its own size and digest.
    const std::wstring build11 = CopyInstaller(L"0_1_9_11", L"setup.exe");
    // The last argument is the announced build: 10 here against the file's 11, so size and digest
    // match and only the version can cause the refusal.
    ASSERT_TRUE(installer->Start(RequestFor(build11, "en", 10)));
    EXPECT_EQ(Fire("run_installer", build11.c_str()), -1);
    EXPECT_FALSE(WaitForFile(build11 + L".ran", 500ms));

    // The same file announced with its own build is started.
    Fire("dismissed");
    // The dismissal and its messages come before the second Start, so that the first run is over
    // when the new request is made.
    DeliverMessages();
    ASSERT_TRUE(installer->Start(RequestFor(build11, "en", 11)));
    EXPECT_EQ(Fire("run_installer", build11.c_str()), 1);
    EXPECT_TRUE(WaitForFile(build11 + L".ran", 20s));
}

TEST_F(UpdateInstallerTest, InstallerReachedThroughASymbolicLinkIsRefused) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    const std::wstring link = folder + L"link.exe";
    CreateSymbolicLinkW(link.c_str(), setup.c_str(), SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = GetFileAttributesW(link.c_str());
    // GetFileAttributesW describes the link itself, not its target, so this one test covers both a
    // failed creation and a system that made something other than a link.
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        GTEST_SKIP() << "symbolic links are not supported here (Wine has none)";
    }
    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    // The link's target is the very file requested, so its contents would pass; the link alone is
    // the ground for refusal.
    EXPECT_EQ(Fire("run_installer", link.c_str()), -1);
    EXPECT_FALSE(WaitForFile(setup + L".ran", 500ms));
}

} // namespace
} // namespace travaline
