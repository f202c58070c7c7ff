/*
 * Checks how the registry's light theme value turns into a dark or light title bar, and which
 * window messages announce a theme change. Each fixture test writes or removes the value through
 * the setting, calls the code under test, and then looks at the attribute calls that the recorder
 * took in place of the real DWM function.
 */
#include "win32/system_theme.h"

#include "dwm_attribute_recorder.h"
#include "theme_setting.h"

#include <gtest/gtest.h>

#include <optional>

namespace travaline {
namespace {

using test_support::DwmAttributeRecorder;

class SystemTheme : public ::testing::Test {
protected:
    // Saves the user's own value when built and puts it back when destroyed, so the real registry
    // key can be used.
    test_support::ThemeSetting setting;
    DwmAttributeRecorder recorder;
    // A made-up handle is enough, as it is only compared with the one the recorder received.
    const HWND window = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x4242));
};

TEST_F(SystemTheme, DarkTitleBarOnlyWhenAppsUseLightThemeIsZero) {
    // The 2 shows that the rule is "zero means dark", not "one means light".
    for (const DWORD light : {DWORD{0}, DWORD{1}, DWORD{2}}) {
        recorder.clear();
        ASSERT_TRUE(setting.SetLight(light));
        EXPECT_EQ(AppsUseDarkTheme(), std::optional<bool>(light == 0));
        ApplySystemTheme(window, &DwmAttributeRecorder::Record);
        ASSERT_EQ(recorder.calls().size(), 1u) << "AppsUseLightTheme " << light;
        EXPECT_EQ(recorder.calls()[0].window, window);
        EXPECT_EQ(recorder.calls()[0].attribute, 20u); // DWMWA_USE_IMMERSIVE_DARK_MODE
        EXPECT_EQ(recorder.calls()[0].size, 4u);
        EXPECT_EQ(recorder.calls()[0].value, light == 0 ? TRUE : FALSE)
            << "AppsUseLightTheme " << light;
    }
}

TEST_F(SystemTheme, MissingOrMistypedValueLeavesTheTitleBarAlone) {
    setting.Remove();
    EXPECT_EQ(AppsUseDarkTheme(), std::nullopt);
    ApplySystemTheme(window, &DwmAttributeRecorder::Record);
    // Each of these holds zero in another type, so code that ignored the type would read it as
    // dark.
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
        ApplySystemTheme(window, &DwmAttributeRecorder::Record);
    }
    // The recorder is not cleared on the way, so this covers the missing value and the three
    // mistyped ones together.
    EXPECT_TRUE(recorder.calls().empty());
}

TEST(SystemThemeChange, ColourisationAndColourSetChangesOnly) {
    EXPECT_TRUE(IsSystemThemeChangeMessage(WM_DWMCOLORIZATIONCOLORCHANGED, 0));
    EXPECT_TRUE(IsSystemThemeChangeMessage(WM_SETTINGCHANGE,
                                           reinterpret_cast<LPARAM>(L"ImmersiveColorSet")));
    EXPECT_FALSE(
        IsSystemThemeChangeMessage(WM_SETTINGCHANGE, reinterpret_cast<LPARAM>(L"Environment")));
    // A settings change may come without a name, so a null lParam must be answered without reading
    // a string.
    EXPECT_FALSE(IsSystemThemeChangeMessage(WM_SETTINGCHANGE, 0));
    EXPECT_FALSE(IsSystemThemeChangeMessage(WM_SIZE, 0));
}

} // namespace
} // namespace travaline
