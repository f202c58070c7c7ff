#include "win32/system_theme.h"

#include "theme_setting.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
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

HRESULT WINAPI RecordAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    BOOL flag = -1;
    if (size == sizeof flag)
        std::memcpy(&flag, value, sizeof flag);
    g_calls.push_back({window, attribute, size, flag});
    return S_OK;
}

class SystemTheme : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }

    test_support::ThemeSetting setting;
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));
};

TEST_F(SystemTheme, DarkTitleBarOnlyWhenAppsUseLightThemeIsZero) {
    for (const DWORD light : {DWORD{0}, DWORD{1}, DWORD{2}}) {
        g_calls.clear();
        ASSERT_TRUE(setting.SetLight(light));
        EXPECT_EQ(AppsUseDarkTheme(), std::optional<bool>(light == 0));
        ApplySystemTheme(window, &RecordAttribute);
        ASSERT_EQ(g_calls.size(), 1u) << "AppsUseLightTheme " << light;
        EXPECT_EQ(g_calls[0].window, window);
        EXPECT_EQ(g_calls[0].attribute, 20u); // DWMWA_USE_IMMERSIVE_DARK_MODE
        EXPECT_EQ(g_calls[0].size, 4u);
        EXPECT_EQ(g_calls[0].value, light == 0 ? TRUE : FALSE) << "AppsUseLightTheme " << light;
    }
}

TEST_F(SystemTheme, MissingOrMistypedValueLeavesTheTitleBarAlone) {
    setting.Remove();
    EXPECT_EQ(AppsUseDarkTheme(), std::nullopt);
    ApplySystemTheme(window, &RecordAttribute);
    const wchar_t text[] = L"0";
    const ULONGLONG wide = 0;
    const BYTE binary[4] = {};
    const struct {
        DWORD type;
        const void* data;
        DWORD size;
    } mistyped[] = {{REG_SZ, text, sizeof text},
                    {REG_QWORD, &wide, sizeof wide},
                    {REG_BINARY, binary, sizeof binary}};
    for (const auto& value : mistyped) {
        ASSERT_TRUE(setting.Set(value.type, value.data, value.size));
        EXPECT_EQ(AppsUseDarkTheme(), std::nullopt) << "type " << value.type;
        ApplySystemTheme(window, &RecordAttribute);
    }
    EXPECT_TRUE(g_calls.empty());
}

TEST(SystemThemeChange, ColourisationAndColourSetChangesOnly) {
    EXPECT_TRUE(IsSystemThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED, 0));
    EXPECT_TRUE(IsSystemThemeChangeMessage(WM_SETTINGCHANGE,
                                           reinterpret_cast<LPARAM>(L"ImmersiveColorSet")));
    EXPECT_FALSE(
        IsSystemThemeChangeMessage(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(L"Environment")));
    EXPECT_FALSE(IsSystemThemeChangeMessage(WM_SETTINGCHANGE, 0));
    EXPECT_FALSE(IsSystemThemeChangeMessage(WM_SIZE, 0));
}

} // namespace
} // namespace travaline
