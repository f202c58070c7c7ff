#include "copy/utf16_table.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string_view>

namespace travaline::copy {
namespace {

using namespace std::string_view_literals;

constexpr std::array<std::string_view, 4> kTexts{"Tunnel"sv, "隧道"sv, ""sv, "a𝄞é…"sv};
constexpr auto kTable = makeUtf16Table<utf16Length(kTexts), kTexts.size()>(kTexts);

TEST(Utf16Table, ConvertsEveryLengthOfSequence) {
    EXPECT_EQ(kTable[0], u"Tunnel");
    EXPECT_EQ(kTable[1], u"隧道");
    EXPECT_EQ(kTable[2], u"");
    // One, four (a surrogate pair), two and three bytes.
    EXPECT_EQ(kTable[3], std::u16string_view(u"a\xD834\xDD1E\u00E9\u2026"));
}

TEST(Utf16Table, RejectsMalformedUtf8) {
    const std::string_view malformed[] = {
        "\x80"sv,             // continuation byte without a lead
        "\xE2\x80"sv,         // truncated
        "\xC0\xAF"sv,         // overlong
        "\xED\xA0\x80"sv,     // surrogate
        "\xF4\x90\x80\x80"sv, // above U+10FFFF
        "\xE2\x28\xA1"sv,     // bad continuation
        "\xFF"sv,             // never a lead
    };
    for (std::string_view text : malformed) {
        EXPECT_THROW(utf16Length(text), std::invalid_argument) << testing::PrintToString(text);
    }
}

} // namespace
} // namespace travaline::copy
