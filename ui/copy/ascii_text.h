#pragma once

#include <cstdint>
#include <string_view>

namespace travaline::copy {

// Keys and language codes are ASCII, while callers hold UTF-8 or UTF-16 text. Comparing and
// hashing code unit by code unit, widened without truncation, lets one table answer both
// without converting (and so without allocating) on every lookup.

template <typename Char> constexpr std::uint32_t codeUnitValue(Char unit) noexcept {
    if constexpr (sizeof(Char) == 1) {
        return static_cast<unsigned char>(unit);
    } else {
        return static_cast<std::uint32_t>(unit);
    }
}

template <typename Char>
constexpr bool equalsAscii(std::string_view ascii, std::basic_string_view<Char> text) noexcept {
    if (ascii.size() != text.size()) {
        return false;
    }
    for (std::size_t i = 0; i < ascii.size(); ++i) {
        if (codeUnitValue(ascii[i]) != codeUnitValue(text[i])) {
            return false;
        }
    }
    return true;
}

// 32-bit FNV-1a over code units; ASCII text hashes the same in UTF-8 and UTF-16.
template <typename Char>
constexpr std::uint32_t hashCodeUnits(std::basic_string_view<Char> text) noexcept {
    std::uint32_t hash = 2166136261u;
    for (Char unit : text) {
        hash = (hash ^ codeUnitValue(unit)) * 16777619u;
    }
    return hash;
}

} // namespace travaline::copy
