#include "win32/window_cloak.h"

#include "dwm_attribute_recorder.h"
#include "test_window.h"

#include <gtest/gtest.h>

#include <vector>

namespace travaline {
namespace {

using test_support::DwmAttributeCall;
using test_support::DwmAttributeRecorder;

TEST(WindowCloak, SetsTheCloakAttributeOnAndOff) {
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));
    DwmAttributeRecorder recorder;
    EXPECT_TRUE(CloakWindow(window, true, &DwmAttributeRecorder::Record));
    EXPECT_TRUE(CloakWindow(window, false, &DwmAttributeRecorder::Record));
    const std::vector<DwmAttributeCall>& calls = recorder.calls();
    ASSERT_EQ(calls.size(), 2u);
    for (const DwmAttributeCall& call : calls) {
        EXPECT_EQ(call.window, window);
        EXPECT_EQ(call.attribute, 13u); // DWMWA_CLOAK
        EXPECT_EQ(call.size, 4u);
    }
    EXPECT_EQ(calls[0].value, TRUE);
    EXPECT_EQ(calls[1].value, FALSE);

    // A refusal is reported, so the caller knows the window would show as it is.
    recorder.answer(E_INVALIDARG);
    EXPECT_FALSE(CloakWindow(window, true, &DwmAttributeRecorder::Record));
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
