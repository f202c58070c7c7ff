#include "win32/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace travaline {
namespace {

TEST(Utf8FromWide, NullAndEmptyGiveEmpty) {
    EXPECT_EQ(Utf8FromWide(nullptr), "");
    EXPECT_EQ(Utf8FromWide(L""), "");
}

TEST(Utf8FromWide, ConvertsEveryPlane) {
    // e with acute, CJK, a check mark and a character outside the basic plane.
    EXPECT_EQ(Utf8FromWide(L"A\u00e9\u4e2d\u2713\U0001F600"),
              "A\xC3\xA9\xE4\xB8\xAD\xE2\x9C\x93\xF0\x9F\x98\x80");
}

TEST(Utf8FromWide, ReadsAtMost32767Units) {
    EXPECT_EQ(Utf8FromWide(std::wstring(32767, L'a').c_str()), std::string(32767, 'a'));
    EXPECT_EQ(Utf8FromWide(std::wstring(40000, L'a').c_str()), std::string(32767, 'a'));
    // Whatever follows the cut, even an invalid unit, is not read.
    EXPECT_EQ(Utf8FromWide((std::wstring(32767, L'b') + L'\xD800').c_str()),
              std::string(32767, 'b'));
}

TEST(Utf8FromWide, UnpairedSurrogateGivesEmpty) {
    EXPECT_EQ(Utf8FromWide(L"ab\xD800"
                           L"cd"),
              "");
    EXPECT_EQ(Utf8FromWide(L"ab\xDC00"), "");
    EXPECT_EQ(Utf8FromWide(L"\xDC00\xD800"), "");
}

} // namespace
} // namespace travaline
