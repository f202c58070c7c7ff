#pragma once

#include <windows.h>

#include <optional>

namespace travaline::test_support {

// Sets the user's "AppsUseLightTheme" value for a test and puts back whatever was there before.
class ThemeSetting {
public:
    ThemeSetting();
    ~ThemeSetting();
    ThemeSetting(const ThemeSetting&) = delete;
    ThemeSetting& operator=(const ThemeSetting&) = delete;

    // False when the value could not be written.
    bool Set(DWORD type, const void* data, DWORD size);
    bool SetLight(DWORD lightTheme) { return Set(REG_DWORD, &lightTheme, sizeof lightTheme); }
    void Remove();

private:
    BYTE saved[64] = {};
    DWORD savedSize = 0;
    std::optional<DWORD> savedType;
};

} // namespace travaline::test_support
