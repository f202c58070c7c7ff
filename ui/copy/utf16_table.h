/*
 * Converts a set of UTF-8 texts in two passes that share one decoder. utf16Length adds up the code
 * units the texts need, the caller passes that sum as Units, and makeUtf16Table fills a buffer of
 * that size and records where each text starts. Both passes must be given the same texts, because
 * a different total ends in an exception. Reading returns views into the table itself, so the
 * table must outlive them.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace travaline::copy {

// Compile-time UTF-8 to UTF-16 conversion, so that Qt views can show catalogue texts straight
// from static storage. Used in constant expressions, a malformed text stops the build instead
// of showing replacement characters to users.

namespace detail {

struct DecodedCodePoint {
    char32_t value;
    std::size_t length; // in bytes
};

// Strict UTF-8: rejects truncated and overlong forms, surrogates and values above U+10FFFF.
constexpr DecodedCodePoint decodeUtf8(std::string_view text, std::size_t at) {
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byteAt(at);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t value = 0;
    // The least value that needs a sequence of this length. The bytes C0 80 decode to 0, which is
    // below 0x80, so they are refused as overlong.
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        throw std::invalid_argument("invalid UTF-8 lead byte");
    }
    // Checked before the loop below reads further bytes. Both callers keep `at` below the size, so
    // the subtraction cannot wrap.
    if (text.size() - at < length) {
        throw std::invalid_argument("truncated UTF-8 sequence");
    }
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byteAt(at + i);
        if ((next & 0xC0) != 0x80) {
            throw std::invalid_argument("invalid UTF-8 continuation byte");
        }
        // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        throw std::invalid_argument("overlong UTF-8 form or invalid code point");
    }
    return {value, length};
}

} // namespace detail

constexpr std::size_t utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    for (std::size_t at = 0; at < utf8.size();) {
        const auto decoded = detail::decodeUtf8(utf8, at);
        // This must match what makeUtf16Table writes: a surrogate pair above U+FFFF, one unit
        // otherwise.
        units += decoded.value > 0xFFFF ? 2 : 1;
        at += decoded.length;
    }
    return units;
}

template <std::size_t Count>
constexpr std::size_t utf16Length(const std::array<std::string_view, Count>& texts) {
    std::size_t units = 0;
    for (std::string_view text : texts) {
        units += utf16Length(text);
    }
    return units;
}

// Texts converted into one buffer; text i spans [starts[i], starts[i + 1]).
template <std::size_t Units, std::size_t Count> struct Utf16Table {
    std::array<char16_t, Units> units{};
    // One entry more than there are texts, so that the last text has an end too. An empty text has
    // two equal starts.
    std::array<std::uint32_t, Count + 1> starts{};

    constexpr std::u16string_view operator[](std::size_t i) const noexcept {
        return {units.data() + starts[i], starts[i + 1] - starts[i]};
    }
};

template <std::size_t Units, std::size_t Count>
constexpr Utf16Table<Units, Count>
makeUtf16Table(const std::array<std::string_view, Count>& texts) {
    Utf16Table<Units, Count> table;
    std::size_t out = 0;
    for (std::size_t i = 0; i < Count; ++i) {
        table.starts[i] = static_cast<std::uint32_t>(out);
        const std::string_view text = texts[i];
        for (std::size_t at = 0; at < text.size();) {
            const auto [value, length] = detail::decodeUtf8(text, at);
            if (value > 0xFFFF) {
                // For U+1F600 the offset is 0xF600; its upper bits (0x3D) give D83D and its lower
                // ten (0x200) give DE00.
                const char32_t offset = value - 0x10000;
                table.units.at(out++) = static_cast<char16_t>(0xD800 + (offset >> 10));
                table.units.at(out++) = static_cast<char16_t>(0xDC00 + (offset & 0x3FF));
            } else {
                table.units.at(out++) = static_cast<char16_t>(value);
            }
            at += length;
        }
    }
    // A buffer that is too small already fails in at(); this catches one that is too large.
    if (out != Units) {
        throw std::invalid_argument("the table size does not match the texts");
    }
    table.starts[Count] = static_cast<std::uint32_t>(out);
    return table;
}

} // namespace travaline::copy
