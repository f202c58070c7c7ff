#include "win32/window_cloak.h"

#include "test_window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace travaline {
namespace {

struct AttributeCall {
    HWND window;
    DWORD attribute;
    DWORD size;
    BOOL value;
};

std::vector<AttributeCall> g_calls;
HRESULT g_result = S_OK;

HRESULT WINAPI RecordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    BOOL flag = -1;
    if (size == sizeof flag)
        std::memcpy(&flag, value, sizeof flag);
    g_calls.push_back({window, attribute, size, flag});
    return g_result;
}

TEST(WindowCloak, SetsTheCloakAttributeOnAndOff) {
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));
    g_calls.clear();
    g_result = S_OK;
    EXPECT_TRUE(CloakWindow(window, true, &RecordAttribute));
    EXPECT_TRUE(CloakWindow(window, false, &RecordAttribute));
    ASSERT_EQ(g_calls.size(), 2u);
    for (const AttributeCall& call : g_calls) {
        EXPECT_EQ(call.window, window);
        EXPECT_EQ(call.attribute, 13u); // DWMWA_CLOAK
        EXPECT_EQ(call.size, 4u);
    }
    EXPECT_EQ(g_calls[0].value, TRUE);
    EXPECT_EQ(g_calls[1].value, FALSE);

    // A refusal is reported, so the caller knows the window would show as it is.
    g_result = E_INVALIDARG;
    EXPECT_FALSE(CloakWindow(window, true, &RecordAttribute));
}

TEST(WindowCloak, RealWindowManagerTakesTheCallsAndTheWindowStaysShown) {
    test_support::TestWindow window(L"WindowCloakTest");
    ASSERT_NE(window.handle(), nullptr);
    ASSERT_TRUE(CloakWindow(window.handle(), true));
    // Cloaking leaves the window shown as far as it and its renderer know, so it still draws.
    ShowWindow(window.handle(), SW_SHOWNORMAL);
    EXPECT_TRUE(IsWindowVisible(window.handle()));
    EXPECT_TRUE(CloakWindow(window.handle(), false));
    EXPECT_TRUE(IsWindowVisible(window.handle()));
}

} // namespace
} // namespace travaline
