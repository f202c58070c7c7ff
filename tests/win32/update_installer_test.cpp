// The update run: loading WinSparkle.dll only at its digest, configuring it, refusing what may
// not start a run, and ending the run.

#include "update_installer_fixture.h"

#include "win32/update_callbacks.h"
#include "win32/update_settings.h"

#include <cstdio>

namespace travaline {
namespace {

using namespace test_support;
using Lines = std::vector<std::string>;

// Writes a pointer as the expected log lines need it, so a callback can be recognised by its
// address.
std::string Address(const void* pointer) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", pointer);
    return text;
}

// Gives a callback's address as text, which shows that exactly this function was registered and
// not merely some function.
template <typename Function> std::string FunctionAddress(Function function) {
    return Address(reinterpret_cast<const void*>(function));
}

// The whole log is compared, so an added, missing or reordered call fails. WinSparkle takes its
// configuration before init, and the check can only follow init.
TEST_F(UpdateInstallerTest, ConfiguresWinSparkleInOrderThenStartsTheCheck) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    // Chinese is the language whose code changes on the way: "zh" in the request becomes "zh_CN"
    // for WinSparkle.
    const ChannelValue::Map request = RequestFor(setup, "zh");
    ASSERT_TRUE(installer->Start(request));
    EXPECT_TRUE(WinSparkleLoaded());
    const std::string origin = ProductUpdateSettings().webOrigin;
    EXPECT_EQ(Calls(), (Lines{
                           "set_eddsa_public_key " + ProductUpdateSettings().publicKey,
                           std::string("set_app_details Travaline|Travaline|") + TRAVALINE_VERSION,
                           "set_app_build_version " + std::to_string(TRAVALINE_BUILD),
                           "set_appcast_url " + origin + "/mobile/v1/windows/update/appcast/",
                           // One entry, split for width.
                           ("set_http_header Authorization|TravalineWindowsUpdate "
                            "ticket_0123456789.ABCDEFGHIJ:klmnopqrstu-vwxyz"),
                           "set_lang zh_CN",
                           "set_automatic_check_for_updates 0",
                           "set_update_dismissed_callback " + FunctionAddress(&OnUpdateDismissed),
                           "set_error_callback " + FunctionAddress(&OnUpdateError),
                           "set_user_run_installer_callback " + FunctionAddress(&OnRunInstaller),
                           "init",
                           "check_update_with_ui_and_install",
                       }));
}

TEST_F(UpdateInstallerTest, OtherLanguagesReachWinSparkleUnchanged) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    for (const char* language : {"en", "fa", "ar"}) {
        ClearCalls();
        ASSERT_TRUE(installer->Start(RequestFor(setup, language)));
        const Lines calls = Calls();
        // Entries 0 to 4 are the key, the details, the build, the appcast address and the header,
        // so the language is entry 5.
        EXPECT_EQ(calls.at(5), std::string("set_lang ") + language);
        // Without this the run would stay open and the next language's Start would be refused.
        installer->EndRun();
    }
}

TEST_F(UpdateInstallerTest, InvalidRequestNeverTouchesWinSparkle) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    ChannelValue::Map request = RequestFor(setup);
    // All other fields stay valid, so the language alone causes the refusal.
    request["language"] = "de";
    EXPECT_FALSE(installer->Start(request));
    // A value that carries no request at all must be refused in the same way.
    EXPECT_FALSE(installer->Start(ChannelValue()));
    EXPECT_FALSE(WinSparkleLoaded());
    EXPECT_EQ(Calls(), Lines{});
}

TEST_F(UpdateInstallerTest, WinSparkleOfAnotherDigestOrMissingIsNotLoaded) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    MakeInstaller(std::string(64, '0'));
    EXPECT_FALSE(installer->Start(request));
    // The reversed digest has the right length and the right characters, so only a comparison in
    // order can reject it.
    MakeInstaller(std::string(winSparkleSha256.rbegin(), winSparkleSha256.rend()));
    EXPECT_FALSE(installer->Start(request));
    // An empty expected digest must mean refusal, not that the check is skipped.
    MakeInstaller("");
    EXPECT_FALSE(installer->Start(request));
    EXPECT_FALSE(WinSparkleLoaded());

    // With the right digest expected again, the missing file is the only reason left to refuse.
    MakeInstaller(winSparkleSha256);
    ASSERT_TRUE(DeleteFileW(WinSparklePath().c_str()));
    EXPECT_FALSE(installer->Start(request));
    EXPECT_EQ(Calls(), Lines{});
}

TEST_F(UpdateInstallerTest, WinSparkleThatIsASymbolicLinkIsNotLoaded) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    ASSERT_TRUE(DeleteFileW(WinSparklePath().c_str()));
    const std::wstring target = ExecutableFolder() + L"fake_winsparkle.dll";
    // The result is not used; the attributes read next tell whether a link really came into being.
    CreateSymbolicLinkW(WinSparklePath().c_str(), target.c_str(),
                        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    const DWORD attributes = GetFileAttributesW(WinSparklePath().c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        GTEST_SKIP() << "symbolic links are not supported here (Wine has none)";
    }
    // The link's own digest is not checked: it leads to the very library the digest names.
    EXPECT_FALSE(installer->Start(request));
    EXPECT_FALSE(WinSparkleLoaded());
    EXPECT_EQ(Calls(), Lines{});
}

TEST_F(UpdateInstallerTest, MissingFunctionUnloadsWithoutCleanup) {
    PlaceWinSparkle(L"fake_winsparkle_incomplete.dll");
    // The digest of the incomplete library is the expected one here, so loading gets past that
    // check and fails on the absent function. The empty log shows that all functions are looked up
    // before the first one is called.
    MakeInstaller(FileSha256(WinSparklePath()));
    EXPECT_FALSE(installer->Start(RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"))));
    EXPECT_FALSE(WinSparkleLoaded());
    EXPECT_EQ(Calls(), Lines{});
}

TEST_F(UpdateInstallerTest, RefusedKeyUnloadsWithoutCleanupAndLeavesTheInstallerIdle) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    // The 2 and -1 show that a nonzero result is not enough for the key to count as accepted.
    for (const wchar_t* result : {L"0", L"2", L"-1"}) {
        ClearCalls();
        SetEnvironmentVariableW(L"FAKE_WINSPARKLE_KEY_RESULT", result);
        EXPECT_FALSE(installer->Start(request));
        EXPECT_FALSE(WinSparkleLoaded());
        // The key is the first call and the only one: init was not reached, so there is nothing
        // for cleanup to undo.
        EXPECT_EQ(Calls(), Lines{"set_eddsa_public_key " + ProductUpdateSettings().publicKey});
    }
    SetEnvironmentVariableW(L"FAKE_WINSPARKLE_KEY_RESULT", nullptr);
    // Succeeds only if the three refusals left no run open behind them.
    EXPECT_TRUE(installer->Start(request));
}

TEST_F(UpdateInstallerTest, SecondRequestWhileARunIsOpenIsRefused) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    ASSERT_TRUE(installer->Start(request));
    const Lines firstRun = Calls();
    EXPECT_FALSE(installer->Start(request));
    // The refused request must not reach the library at all, so the log still equals the one taken
    // after the first start.
    EXPECT_EQ(Calls(), firstRun);
    EXPECT_TRUE(WinSparkleLoaded());
}

TEST_F(UpdateInstallerTest, UpdateFailedKeepsTheRunOpenUntilUpdateClosed) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    ASSERT_TRUE(installer->Start(request));
    // The callback only posts a message, so the notification appears after DeliverMessages and not
    // before.
    EXPECT_EQ(Fire("error"), 0);
    DeliverMessages();
    EXPECT_EQ(notifications, Lines{"updateFailed"});
    // An error alone does not end the run: a new request is still refused and the library stays
    // loaded.
    EXPECT_FALSE(installer->Start(request));
    EXPECT_TRUE(WinSparkleLoaded());

    EXPECT_EQ(Fire("dismissed"), 0);
    DeliverMessages();
    EXPECT_EQ(notifications, (Lines{"updateFailed", "updateClosed"}));
    EXPECT_FALSE(WinSparkleLoaded());
    // The library is told to clean up before it is unloaded, as the last call of the run.
    EXPECT_EQ(Calls().back(), "cleanup");
}

TEST_F(UpdateInstallerTest, AfterUpdateClosedTheNextRequestChecksTheDigestAgain) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    ASSERT_TRUE(installer->Start(request));
    Fire("dismissed");
    DeliverMessages();
    ASSERT_EQ(notifications, Lines{"updateClosed"});

    // The installer still expects the first library's digest. A result remembered from the first
    // run would let this other file through.
    PlaceWinSparkle(L"fake_winsparkle_incomplete.dll");
    ClearCalls();
    EXPECT_FALSE(installer->Start(request));
    EXPECT_FALSE(WinSparkleLoaded());
    EXPECT_EQ(Calls(), Lines{});

    // Putting the right library back makes the same installer start again, so the refusal above
    // did no lasting harm.
    PlaceWinSparkle(L"fake_winsparkle.dll");
    EXPECT_TRUE(installer->Start(request));
}

// Messages carry the number of their run in wParam. The first run here is 1 and the open one is 2,
// so 1 belongs to a finished run and 3 to none so far.
TEST_F(UpdateInstallerTest, MessagesOfAnEarlierRunAreConsumedWithoutEffect) {
    const ChannelValue::Map request = RequestFor(CopyInstaller(L"0_1_9_10", L"setup.exe"));
    ASSERT_TRUE(installer->Start(request));
    Fire("dismissed");
    DeliverMessages();
    ASSERT_TRUE(installer->Start(request));
    notifications.clear();

    for (const UINT message :
         {kUpdateErrorMessage, kInstallerStartedMessage, kUpdateDismissedMessage}) {
        // True means the message was recognised and used up, even though its run number does not
        // match and nothing else happens.
        EXPECT_TRUE(installer->HandleUpdateMessage(message, 1));
        EXPECT_TRUE(installer->HandleUpdateMessage(message, 3));
    }
    EXPECT_EQ(notifications, Lines{});
    EXPECT_TRUE(WinSparkleLoaded());

    // The same kind of message with the open run's number does take effect.
    EXPECT_TRUE(installer->HandleUpdateMessage(kUpdateErrorMessage, 2));
    EXPECT_EQ(notifications, Lines{"updateFailed"});
    // Messages outside the installer's own set are left to the window, even when wParam happens to
    // equal the open run's number.
    EXPECT_FALSE(installer->HandleUpdateMessage(WM_APP + 0x50, 2));
    EXPECT_FALSE(installer->HandleUpdateMessage(WM_APP + 0x54, 2));
    EXPECT_FALSE(installer->HandleUpdateMessage(WM_SIZE, 2));
}

TEST_F(UpdateInstallerTest, CallbacksWithoutAnOpenRunDoNothing) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    // Called directly instead of through the library, since no library is loaded yet at this
    // point.
    OnUpdateDismissed();
    OnUpdateError();
    EXPECT_EQ(OnRunInstaller(setup.c_str()), -1);

    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    // After EndRun the callbacks must behave just as they did before the first run.
    installer->EndRun();
    OnUpdateError();
    EXPECT_EQ(OnRunInstaller(setup.c_str()), -1);

    MSG message;
    // Looks without removing: none of the calls above may have posted anything to the window.
    EXPECT_FALSE(PeekMessageW(&message, window, 0, 0, PM_NOREMOVE));
    EXPECT_FALSE(WaitForFile(setup + L".ran", std::chrono::milliseconds(500)));
}

TEST_F(UpdateInstallerTest, DestroyingTheInstallerEndsTheRun) {
    const std::wstring setup = CopyInstaller(L"0_1_9_10", L"setup.exe");
    ASSERT_TRUE(installer->Start(RequestFor(setup)));
    // Verifying keeps the file open without write sharing, so it cannot be changed between the
    // check and its use.
    ASSERT_TRUE(installer->VerifyInstaller(setup.c_str()));
    EXPECT_FALSE(CanOpenForWriting(setup));
    installer.reset();
    EXPECT_FALSE(WinSparkleLoaded());
    EXPECT_EQ(Calls().back(), "cleanup");
    // Ending the run also closes that handle, so the file can be written again.
    EXPECT_TRUE(CanOpenForWriting(setup));
}

} // namespace
} // namespace travaline
