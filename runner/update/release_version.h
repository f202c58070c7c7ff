#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace travaline {

// A three-part release version; ordered by major, then minor, then patch.
struct ReleaseVersion {
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    std::uint32_t patch = 0;

    // The check misreads the comparison with 0 that a defaulted <=> is made of.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    friend constexpr auto operator<=>(const ReleaseVersion&, const ReleaseVersion&) = default;
};

// Reads "major.minor.patch": three runs of decimal digits joined by dots with nothing before or
// after, no leading zero in a part of more than one digit, and each part within 32 unsigned bits.
// constexpr so that a malformed version build setting fails the build.
constexpr std::optional<ReleaseVersion> ParseReleaseVersion(std::string_view text) {
    std::uint32_t parts[3] = {};
    std::size_t position = 0;
    for (std::size_t index = 0; index < 3; ++index) {
        if (index > 0) {
            if (position >= text.size() || text[position] != '.')
                return std::nullopt;
            ++position;
        }
        const std::size_t start = position;
        std::uint64_t value = 0;
        while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
            value = value * 10 + static_cast<std::uint64_t>(text[position] - '0');
            if (value > 0xFFFFFFFFu)
                return std::nullopt;
            ++position;
        }
        const std::size_t digits = position - start;
        if (digits == 0 || (digits > 1 && text[start] == '0'))
            return std::nullopt;
        parts[index] = static_cast<std::uint32_t>(value);
    }
    if (position != text.size())
        return std::nullopt;
    return ReleaseVersion{parts[0], parts[1], parts[2]};
}

// "major.minor.patch" in decimal.
std::string VersionText(ReleaseVersion version);

} // namespace travaline
