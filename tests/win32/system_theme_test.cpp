#include "win32/system_theme.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

namespace travaline {
namespace {

constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValue[] = L"AppsUseLightTheme";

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

// Sets AppsUseLightTheme for each case and puts back whatever was there before.
class SystemTheme : public ::testing::Test {
protected:
    void SetUp() override {
        g_calls.clear();
        DWORD type = 0;
        DWORD size = sizeof saved;
        if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_ANY, &type, saved, &size) ==
            ERROR_SUCCESS) {
            savedType = type;
            savedSize = size;
        }
    }

    void TearDown() override {
        if (savedType) {
            RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, *savedType, saved, savedSize);
        } else {
            RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
        }
    }

    void SetValue(DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, type, data, size),
                  ERROR_SUCCESS);
    }

    void RemoveValue() { RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue); }

    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));

private:
    BYTE saved[64] = {};
    DWORD savedSize = 0;
    std::optional<DWORD> savedType;
};

TEST_F(SystemTheme, DarkTitleBarOnlyWhenAppsUseLightThemeIsZero) {
    for (const DWORD light : {DWORD{0}, DWORD{1}, DWORD{2}}) {
        g_calls.clear();
        SetValue(REG_DWORD, &light, sizeof light);
        ApplySystemTheme(window, &RecordAttribute);
        ASSERT_EQ(g_calls.size(), 1u) << "AppsUseLightTheme " << light;
        EXPECT_EQ(g_calls[0].window, window);
        EXPECT_EQ(g_calls[0].attribute, 20u); // DWMWA_USE_IMMERSIVE_DARK_MODE
        EXPECT_EQ(g_calls[0].size, 4u);
        EXPECT_EQ(g_calls[0].value, light == 0 ? TRUE : FALSE) << "AppsUseLightTheme " << light;
    }
}

TEST_F(SystemTheme, MissingOrMistypedValueLeavesTheTitleBarAlone) {
    RemoveValue();
    ApplySystemTheme(window, &RecordAttribute);
    const wchar_t text[] = L"0";
    SetValue(REG_SZ, text, sizeof text);
    ApplySystemTheme(window, &RecordAttribute);
    const ULONGLONG wide = 0;
    SetValue(REG_QWORD, &wide, sizeof wide);
    ApplySystemTheme(window, &RecordAttribute);
    const BYTE binary[4] = {};
    SetValue(REG_BINARY, binary, sizeof binary);
    ApplySystemTheme(window, &RecordAttribute);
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
