/*
 * Reads the user's theme value on construction, lets a test overwrite or delete it, and restores
 * it on destruction.
 */
#include "theme_setting.h"

namespace travaline::test_support {
namespace {

constexpr wchar_t kKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
constexpr wchar_t kValue[] = L"AppsUseLightTheme";

} // namespace

ThemeSetting::ThemeSetting() {
    DWORD type = 0;
    DWORD size = sizeof saved;
    // Any type is accepted, so even a value of an unexpected type goes back as it was.
    if (RegGetValueW(HKEY_CURRENT_USER, kKey, kValue, RRF_RT_ANY, &type, saved, &size) ==
        ERROR_SUCCESS) {
        savedType = type;
        savedSize = size;
    }
}

ThemeSetting::~ThemeSetting() {
    // Without a saved type there is nothing to write back, so the test's value is deleted.
    if (savedType) {
        RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, *savedType, saved, savedSize);
    } else {
        Remove();
    }
}

bool ThemeSetting::Set(DWORD type, const void* data, DWORD size) {
    return RegSetKeyValueW(HKEY_CURRENT_USER, kKey, kValue, type, data, size) == ERROR_SUCCESS;
}

void ThemeSetting::Remove() {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kKey, kValue);
}

} // namespace travaline::test_support
