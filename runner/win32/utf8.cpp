/*
 * Converts in two passes: the first call measures the UTF-8 length, the second fills a string of
 * that size.
 */
#include "win32/utf8.h"

#include <windows.h>

#include <cwchar>

namespace travaline {
namespace {

constexpr std::size_t kMaxWideUnits = 32767;

} // namespace

std::string Utf8FromWide(const wchar_t* wide) {
    if (wide == nullptr)
        return {};
    // With an explicit length no terminating null is converted. An empty text gives 0, which the
    // call refuses.
    const int length = static_cast<int>(wcsnlen(wide, kMaxWideUnits));
    const int size = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, nullptr, 0,
                                         nullptr, nullptr);
    if (size <= 0)
        return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    if (WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, length, text.data(), size, nullptr,
                            nullptr) == 0) {
        return {};
    }
    return text;
}

} // namespace travaline
