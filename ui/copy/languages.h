#pragma once

#include "copy/ascii_text.h"
#include "copy/catalogue.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace travaline::copy {

struct Language {
    std::string_view code;
    // The language's own name, shown untranslated so users find it whatever language is active.
    std::string_view nativeName;
};

// In catalogue column order; the settings panel lists them in this order too.
inline constexpr std::array<Language, kLanguageCount> languages{{
    {"en", "English"},
    {"zh", "简体中文"},
    {"fa", "فارسی"},
    {"ar", "العربية"},
}};

inline constexpr std::size_t kEnglishColumn = 0;

// The catalogue column for a language code. The match is exact and case-sensitive: "zh-CN",
// "ZH" and "" are not one of the four codes, so they get the English column.
template <typename Char>
constexpr std::size_t columnOf(std::basic_string_view<Char> language) noexcept {
    for (std::size_t column = 0; column < languages.size(); ++column) {
        if (equalsAscii(languages[column].code, language)) {
            return column;
        }
    }
    return kEnglishColumn;
}

} // namespace travaline::copy
