// The downloaded installer between its verification and its start: ending the run meanwhile
// never makes the UI thread wait, and what is started is the file that was verified.

#include "call_gate.h"
#include "import_hook.h"
#include "update_installer_fixture.h"

#include <shellapi.h>

#include <chrono>
#include <functional>

namespace travaline {
namespace {

using namespace test_support;
using namespace std::chrono_literals;

// Holds the callback thread at one system call of the runner's code, so that the test acts
// while that thread is provably still inside the verification or the launch.
class HeldInstallerCall : public UpdateInstallerTest {
protected:
    // The replacements are plain function pointers with no context argument, so they find the
    // fixture through s_current.
    void SetUp() override {
        UpdateInstallerTest::SetUp();
        s_current = this;
    }
    // The order matters: opening the gate frees a thread still held there, and the import is
    // restored before s_current becomes null, because the replacements dereference it unchecked.
    void TearDown() override {
        gate.Open();
        hook.reset();
        s_current = nullptr;
        UpdateInstallerTest::TearDown();
    }

    // Holds the first read of the file at path: the first block of its hashing.
    void HoldFirstReadOf(const std::wstring& path) {
        const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        // Volume serial number and file index identify the file whichever path or handle reaches
        // it. They are stored before the hook goes in, since HeldRead compares against them.
        ASSERT_TRUE(GetFileInformationByHandle(file, &heldFile));
        CloseHandle(file);
        hook = std::make_unique<ImportHook>("ReadFile", reinterpret_cast<const void*>(&HeldRead));
        ASSERT_TRUE(hook->Installed());
    }

    // Holds the launch, as a consent prompt would; beforeLaunch runs while it is held.
    void HoldLaunch(std::function<void()> beforeLaunch = {}) {
        // Set before the hook is installed, because HeldLaunch reads it as soon as a launch
        // arrives.
        this->beforeLaunch = std::move(beforeLaunch);
        hook = std::make_unique<ImportHook>("ShellExecuteExW",
                                            reinterpret_cast<const void*>(&HeldLaunch));
        ASSERT_TRUE(hook->Installed());
    }

    // Takes over the thread handle and closes it. The exit code is unsigned, so a callback result
    // of -1 arrives as 0xFFFFFFFF and the cast turns it back.
    static int ResultOf(HANDLE callback) {
        EXPECT_EQ(WaitForSingleObject(callback, 20000), WAIT_OBJECT_0);
        DWORD result = 0;
        GetExitCodeThread(callback, &result);
        CloseHandle(callback);
        return static_cast<int>(result);
    }

    // PM_NOREMOVE leaves a message in the queue, so looking does not stop it from being delivered
    // later.
    bool MessagePosted() const {
        MSG message;
        return PeekMessageW(&message, window, 0, 0, PM_NOREMOVE) != 0;
    }

    CallGate gate;

private:
    static BOOL WINAPI HeldRead(HANDLE file, LPVOID buffer, DWORD bytes, LPDWORD read,
                                LPOVERLAPPED overlapped) {
        HeldInstallerCall& test = *s_current;
        BY_HANDLE_FILE_INFORMATION info{};
        // The exchange comes last, so reads of other files do not use up the single hold. The
        // first read of the chosen file stops at the gate; its later reads go straight through.
        if (GetFileInformationByHandle(file, &info) &&
            info.dwVolumeSerialNumber == test.heldFile.dwVolumeSerialNumber &&
            info.nFileIndexHigh == test.heldFile.nFileIndexHigh &&
            info.nFileIndexLow == test.heldFile.nFileIndexLow && !test.readHeld.exchange(true)) {
            test.gate.Pass();
        }
        return test.hook->Original<decltype(&ReadFile)>()(file, buffer, bytes, read, overlapped);
    }

    static BOOL WINAPI HeldLaunch(SHELLEXECUTEINFOW* execute) {
        HeldInstallerCall& test = *s_current;
        // Runs on the callback thread before Pass reports the arrival, so a test that has seen the
        // arrival also sees what beforeLaunch did.
        if (test.beforeLaunch)
            test.beforeLaunch();
        test.gate.Pass();
        return test.hook->Original<decltype(&ShellExecuteExW)>()(execute);
    }

    static inline HeldInstallerCall* s_current = nullptr;
    std::unique_ptr<ImportHook> hook;
    BY_HANDLE_FILE_INFORMATION heldFile{};
    std::atomic<bool> readHeld{false};
    std::function<void()> beforeLaunch;
};

TEST_F(HeldInstallerCall, EndRunReturnsWhileTheInstallerIsBeingHashed) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    // Placed after RequestFor and Start, so that no read of the file during those calls can take
    // the one hold meant for the callback.
    HoldFirstReadOf(setup);
    const HANDLE callback = FireAsync("run_installer", setup.c_str());
    ASSERT_NE(callback, nullptr);
    ASSERT_TRUE(gate.WaitForArrival());

    installer->EndRun();
    // Had EndRun waited for the held thread, the gate would have timed out after 20 seconds and
    // set this flag.
    EXPECT_FALSE(gate.GaveUp()) << "EndRun waited for the hashing";
    EXPECT_EQ(Calls().back(), "cleanup");
    // The callback is still stopped at its read, so the file must stay closed to writers even
    // though the run has ended.
    EXPECT_FALSE(CanOpenForWriting(setup)) << "the file was released under the hashing";

    gate.Open();
    // Once released, the hashing finishes on a matching file, so only the ended run can explain
    // the -1.
    EXPECT_EQ(ResultOf(callback), -1) << "an installer was started for an ended run";
    EXPECT_FALSE(WaitForFile(setup + L".ran", 500ms));
    EXPECT_FALSE(MessagePosted());
    EXPECT_TRUE(CanOpenForWriting(setup)) << "the callback kept the file after it was done";
}

TEST_F(HeldInstallerCall, EndRunReturnsWhileTheLaunchAwaitsConsent) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    HoldLaunch();
    const HANDLE callback = FireAsync("run_installer", setup.c_str());
    ASSERT_NE(callback, nullptr);
    ASSERT_TRUE(gate.WaitForArrival());

    installer->EndRun();
    EXPECT_FALSE(gate.GaveUp()) << "EndRun waited for the launch";

    // A launch already begun is not taken back: the file stays held until it is done, and the
    // started installer still needs the client gone.
    EXPECT_FALSE(CanOpenForWriting(setup));
    gate.Open();
    // Unlike the hashing case, the launch had already passed the point of refusal, so the callback
    // reports 1 as for a normal start.
    EXPECT_EQ(ResultOf(callback), 1);
    EXPECT_TRUE(WaitForFile(setup + L".ran", 20s));
    DeliverMessages();
    EXPECT_EQ(notifications, std::vector<std::string>{"shutdownForUpdate"});
    // Polled because Windows refuses write access to an executable while it runs, and the started
    // installer may take a moment to end.
    EXPECT_TRUE(WaitUntil([&] { return CanOpenForWriting(setup); }, 20s));
}

// The request describes build 10 but the callback receives a path through a link, which is turned
// to the folder with build 11 while the launch is held. The fake installer leaves its ".ran" file
// beside the path it was started from, which shows which copy ran.
TEST_F(HeldInstallerCall, FolderLinkSwappedAfterVerificationCannotRedirectTheLaunch) {
    const std::wstring verified = folder + L"verified";
    const std::wstring other = folder + L"other";
    ASSERT_TRUE(CreateDirectoryW(verified.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW(other.c_str(), nullptr));
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"verified\\setup.exe");
    const std::wstring decoy = CopyInstaller(L"0_1_9_11", L"other\\setup.exe");
    const std::wstring link = folder + L"link";
    if (!LinkFolder(link, verified))
        GTEST_SKIP() << "no folder link can be made here";

    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    bool swapped = false;
    // swapped is written on the callback thread and read here only after WaitForArrival, which
    // orders the two.
    HoldLaunch([&] { swapped = LinkFolder(link, other); });
    const HANDLE callback = FireAsync("run_installer", (link + L"\\setup.exe").c_str());
    ASSERT_NE(callback, nullptr);
    ASSERT_TRUE(gate.WaitForArrival());
    ASSERT_TRUE(swapped);
    // The link still leads to a setup.exe, so a launch through it would find something to start.
    ASSERT_TRUE(WaitForFile(link + L"\\setup.exe", 0ms));
    gate.Open();

    EXPECT_EQ(ResultOf(callback), 1);
    EXPECT_TRUE(WaitForFile(setup + L".ran", 20s)) << "the verified installer was not started";
    EXPECT_FALSE(WaitForFile(decoy + L".ran", 500ms)) << "the launch followed the swapped link";
}

} // namespace
} // namespace travaline
