/*
 * Walks the bytes one character at a time, checking the lead byte, the second byte's range and the
 * remaining continuation bytes, while adding up UTF-16 units. The first violation ends the walk
 * without a length; empty input gives 0.
 */
#include "bridge/utf8.h"

namespace travaline {

namespace {

bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

} // namespace

std::optional<std::size_t> utf16LengthOfStrictUtf8(std::string_view bytes) {
    std::size_t units = 0;
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        if (lead < 0x80) {
            ++units;
            ++i;
            continue;
        }
        // The allowed range of the second byte narrows for E0, ED, F0 and F4, which is
        // what rules out overlong forms, surrogates and values above U+10FFFF.
        std::size_t length = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        // C0 and C1 could only start overlong forms, so two-byte leads begin at C2; a stray
        // continuation byte such as 80 falls to the last branch.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0)
                low = 0xA0;
            if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0)
                low = 0x90;
            if (lead == 0xF4)
                high = 0x8F;
        } else {
            return std::nullopt;
        }
        // A character cut off at the end is invalid; this check also keeps the reads below in
        // bounds.
        if (i + length > n)
            return std::nullopt;
        const auto second = static_cast<unsigned char>(bytes[i + 1]);
        if (second < low || second > high)
            return std::nullopt;
        for (std::size_t k = 2; k < length; ++k) {
            if (!isContinuation(static_cast<unsigned char>(bytes[i + k])))
                return std::nullopt;
        }
        // Four-byte characters lie above U+FFFF and need a surrogate pair: F0 9F 98 80 adds 2
        // units, C3 A9 adds 1.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

} // namespace travaline
