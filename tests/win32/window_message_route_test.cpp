#include "win32/window_message_route.h"

#include "win32/system_theme.h"
#include "win32/update_installer.h"

#include "theme_setting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace travaline {
namespace {

constexpr UINT kViewMessage = WM_USER + 7;
constexpr LRESULT kViewAnswer = 42;
constexpr UINT kInstallerOwnMessage = WM_APP + 3;

std::vector<std::string> g_log;

std::string Name(UINT message) {
    switch (message) {
    case kViewMessage:
        return "view message";
    case kInstallerOwnMessage:
        return "installer message";
    case kUpdateDismissedMessage:
        return "update dismissed";
    case kUpdateErrorMessage:
        return "update error";
    case kInstallerStartedMessage:
        return "installer started";
    case WM_CLOSE:
        return "close";
    case WM_NCDESTROY:
        return "last message";
    case WM_DWMCOLORIZATIONCOLORCHANGED:
        return "colourisation";
    case WM_SETTINGCHANGE:
        return "setting change";
    default:
        return {};
    }
}

// The window's own procedure stands for the view: it notes the messages the tests send, answers
// kViewMessage and hands everything else to the default handling.
LRESULT CALLBACK ViewProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (const std::string name = Name(message); !name.empty())
        g_log.push_back("view: " + name);
    if (message == kViewMessage)
        return kViewAnswer;
    return DefWindowProcW(window, message, wParam, lParam);
}

std::vector<BOOL> g_darkTitleBar;

HRESULT WINAPI RecordDarkMode(HWND, DWORD attribute, LPCVOID value, DWORD size) {
    BOOL dark = -1;
    if (attribute == 20 && size == sizeof dark)
        std::memcpy(&dark, value, sizeof dark);
    g_darkTitleBar.push_back(dark);
    return S_OK;
}

// A real window of the test thread with its route in front of it.
class WindowMessageRouteTest : public ::testing::Test {
protected:
    void SetUp() override {
        static const ATOM windowClass = [] {
            WNDCLASSW description{};
            description.lpfnWndProc = &ViewProcedure;
            description.hInstance = GetModuleHandleW(nullptr);
            description.lpszClassName = L"TravalineRouteTestWindow";
            return RegisterClassW(&description);
        }();
        ASSERT_NE(windowClass, 0);
        // A hidden top-level window, as the program has. Wine can make one only with a display
        // (tests/win32/run gives it none); a message-only window then takes its place, with the
        // same window procedure, message queue and default handling.
        for (const HWND parent : {HWND{nullptr}, HWND_MESSAGE}) {
            window = CreateWindowExW(0, L"TravalineRouteTestWindow", L"route test",
                                     WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT, 320, 240,
                                     parent, nullptr, GetModuleHandleW(nullptr), nullptr);
            if (window != nullptr)
                break;
        }
        ASSERT_NE(window, nullptr);
        route = WindowMessageRoute::For(window);
        ASSERT_NE(route, nullptr);
        // What a window that could not be made was sent is no part of the test.
        g_log.clear();
        g_darkTitleBar.clear();
    }

    void TearDown() override {
        if (IsWindow(window))
            DestroyWindow(window);
    }

    void Post(UINT message, WPARAM wParam = 0) {
        ASSERT_TRUE(PostMessageW(window, message, wParam, 0));
    }

    // Runs the message loop over everything posted so far.
    static void DeliverPosted() {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }

    HWND window = nullptr;
    WindowMessageRoute* route = nullptr;
};

TEST_F(WindowMessageRouteTest, OneRoutePerWindowOfThisThread) {
    EXPECT_EQ(WindowMessageRoute::For(window), route);
    EXPECT_EQ(WindowMessageRoute::Find(window), route);
    EXPECT_EQ(WindowMessageRoute::For(nullptr), nullptr);
    EXPECT_EQ(WindowMessageRoute::For(GetDesktopWindow()), nullptr);
}

TEST_F(WindowMessageRouteTest, TheInstallerIsOfferedEveryMessageFirstAndKeepsItsOwn) {
    route->SetInstaller([](UINT message, WPARAM) {
        g_log.push_back("installer: " + Name(message));
        return message == kInstallerOwnMessage;
    });
    Post(kInstallerOwnMessage);
    Post(kViewMessage);
    DeliverPosted();
    EXPECT_EQ(g_log, (std::vector<std::string>{"installer: installer message",
                                               "installer: view message", "view: view message"}));

    // What the installer takes is answered 0; what the view handles, with the view's answer.
    EXPECT_EQ(SendMessageW(window, kInstallerOwnMessage, 0, 0), 0);
    EXPECT_EQ(SendMessageW(window, kViewMessage, 0, 0), kViewAnswer);

    // Without an installer, its messages reach the view like any other.
    route->SetInstaller({});
    g_log.clear();
    Post(kInstallerOwnMessage);
    DeliverPosted();
    EXPECT_EQ(g_log, std::vector<std::string>{"view: installer message"});
}

TEST_F(WindowMessageRouteTest, TheUpdateInstallerTakesItsPrivateMessagesBeforeTheView) {
    std::vector<std::string> notifications;
    UpdateInstaller installer(window,
                              [&](const char* method) { notifications.emplace_back(method); });
    route->SetInstaller([&installer](UINT message, WPARAM wParam) {
        return installer.HandleUpdateMessage(message, wParam);
    });
    // Messages of a run that is not open: taken, and acted on by nobody.
    Post(kUpdateDismissedMessage, 7);
    Post(kUpdateErrorMessage, 7);
    Post(kInstallerStartedMessage, 7);
    Post(kViewMessage);
    DeliverPosted();
    EXPECT_EQ(g_log, std::vector<std::string>{"view: view message"});
    EXPECT_TRUE(notifications.empty());
    route->SetInstaller({});
}

TEST_F(WindowMessageRouteTest, WhatTheViewLeavesReachesTheDefaultHandling) {
    route->SetInstaller([](UINT, WPARAM) { return false; });
    // The default handling of WM_CLOSE destroys the window; the route goes with it and the
    // window's own procedure still gets the last message.
    Post(WM_CLOSE);
    DeliverPosted();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(WindowMessageRoute::Find(window), nullptr);
    EXPECT_EQ(g_log, (std::vector<std::string>{"view: close", "view: last message"}));
}

TEST_F(WindowMessageRouteTest, ASystemThemeChangeReappliesTheTitleBarAndGoesOnToTheView) {
    test_support::ThemeSetting setting;
    ASSERT_TRUE(setting.SetLight(0));
    route->FollowSystemTheme([](HWND target) { ApplySystemTheme(target, &RecordDarkMode); });
    EXPECT_EQ(g_darkTitleBar, std::vector<BOOL>{TRUE}) << "applied when the watch starts";

    ASSERT_TRUE(setting.SetLight(1));
    Post(WM_DWMCOLORIZATIONCOLORCHANGED);
    DeliverPosted();
    EXPECT_EQ(g_darkTitleBar, (std::vector<BOOL>{TRUE, FALSE}));

    // Windows sends this one when the user switches between light and dark apps.
    ASSERT_TRUE(setting.SetLight(0));
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"ImmersiveColorSet"));
    EXPECT_EQ(g_darkTitleBar, (std::vector<BOOL>{TRUE, FALSE, TRUE}));

    // Other setting changes leave the title bar alone.
    SendMessageW(window, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    SendMessageW(window, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
    EXPECT_EQ(g_darkTitleBar.size(), 3u);

    EXPECT_EQ(g_log, (std::vector<std::string>{"view: colourisation", "view: setting change",
                                               "view: setting change", "view: setting change"}));
}

} // namespace
} // namespace travaline
