/*
 * Checks which update arguments ParseUpdateRequest accepts and what it yields for them. Most
 * checks come from one table: each case takes a fresh valid argument, applies a single change and
 * compares only whether a request came back, so a refusal can be traced to that change. Separate
 * tests cover arguments that are not maps, the values copied into the request, and how version and
 * build together decide what counts as newer. The assertions at the end check the version parser
 * during compilation, so a break there stops the build instead of failing a test.
 */
#include "update/update_request.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace travaline {
namespace {

// The installed version and build that offers are measured against. The table's boundary cases
// depend on them: version 0.1.8 and build 9 are the values an offer has to beat.
constexpr ReleaseVersion kCurrent{0, 1, 8};
constexpr std::uint32_t kCurrentBuild = 9;
// 64 lowercase hex digits, the only form of digest the table accepts.
const std::string kDigest(64, 'a');

// An offer just above the current release: 0.1.9 over 0.1.8 and build 10 over 9. Since build 10 is
// already higher, a case that only sets the version to 0.1.8 is still accepted.
ChannelValue::Map ValidRelease() {
    return {{"version", "0.1.9"}, {"build", 10}, {"bytes", 1}, {"sha256", kDigest}};
}

// Has to stay acceptable as a whole. If any part became invalid, the refusal cases would pass for
// the wrong reason. The ticket has the shortest accepted length, 32.
ChannelValue::Map ValidArgument() {
    return {{"ticket", std::string(32, 'T')}, {"language", "en"}, {"release", ValidRelease()}};
}

// Returns a reference into the argument, so edits change it in place. The release must be present
// and be a map: at() throws on a missing key, and the pointer from AsMap is followed unchecked.
ChannelValue::Map& ReleaseOf(ChannelValue::Map& argument) {
    return *argument.at("release").AsMap();
}

// One row of the table: the change made to a valid argument, and whether the result should still
// be accepted. The name appears in the test's name and in failure output.
struct Case {
    const char* name;
    std::function<void(ChannelValue::Map&)> change;
    bool accepted;
};

// The value is copied into the closure, but of the key only the pointer is, so pass a string
// literal or other text that outlives the table.
std::function<void(ChannelValue::Map&)> Set(const char* key, const ChannelValue& value) {
    return [key, value](ChannelValue::Map& argument) { argument[key] = value; };
}

// Like Set, but one level down; the other fields of the release keep their valid values.
std::function<void(ChannelValue::Map&)> SetInRelease(const char* key, const ChannelValue& value) {
    return [key, value](ChannelValue::Map& argument) { ReleaseOf(argument)[key] = value; };
}

// Covers a key that is absent, which the table tests apart from one that is present with an empty
// or null value.
std::function<void(ChannelValue::Map&)> Remove(const char* key) {
    return [key](ChannelValue::Map& argument) { argument.erase(key); };
}

std::function<void(ChannelValue::Map&)> RemoveFromRelease(const char* key) {
    return [key](ChannelValue::Map& argument) { ReleaseOf(argument).erase(key); };
}

// 66 characters: 52 letters, 10 digits and 4 signs. That is within the ticket's length limits, so
// the case using it fails only if one of these characters is refused.
const std::string kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.:-";

const std::vector<Case>& Cases() {
    // Built on the first call, when the strings defined above are ready. New rows can go anywhere,
    // but the index in the generated test names shifts for the rows after them.
    static const std::vector<Case> cases = {
        {"valid", [](ChannelValue::Map&) {}, true},
        {"unknown keys ignored",
         [](ChannelValue::Map& argument) {
             // Adds an unknown key at both levels, the argument and its release, as either could
             // be checked more strictly than the other.
             argument["extra"] = 1;
             ReleaseOf(argument)["channel"] = "beta";
         },
         true},

        {"ticket of 31", Set("ticket", std::string(31, 'a')), false},
        {"ticket of 32", Set("ticket", std::string(32, 'a')), true},
        {"ticket of 1900", Set("ticket", std::string(1900, 'a')), true},
        {"ticket of 1901", Set("ticket", std::string(1901, 'a')), false},
        {"ticket of the whole alphabet", Set("ticket", kAlphabet), true},
        {"ticket with plus", Set("ticket", std::string(40, 'a') + "+"), false},
        {"ticket with slash", Set("ticket", std::string(40, 'a') + "/"), false},
        {"ticket with equals", Set("ticket", std::string(40, 'a') + "="), false},
        {"ticket with space", Set("ticket", std::string(40, 'a') + " "), false},
        {"ticket with NUL", Set("ticket", std::string(40, 'a') + std::string(1, '\0')), false},
        // 31 characters in 32 bytes, and 1900 characters in 1901 bytes: refused either way.
        {"ticket of 30 ASCII and one two-byte", Set("ticket", std::string(30, 'a') + "\xC3\xA9"),
         false},
        {"ticket of 1899 ASCII and one two-byte",
         Set("ticket", std::string(1899, 'a') + "\xC3\xA9"), false},
        {"ticket empty", Set("ticket", ""), false},
        {"ticket as integer", Set("ticket", 12345), false},
        {"ticket missing", Remove("ticket"), false},

        {"language en", Set("language", "en"), true},
        {"language fa", Set("language", "fa"), true},
        {"language zh", Set("language", "zh"), true},
        {"language ar", Set("language", "ar"), true},
        {"language EN", Set("language", "EN"), false},
        {"language de", Set("language", "de"), false},
        {"language zh_CN", Set("language", "zh_CN"), false},
        {"language empty", Set("language", ""), false},
        {"language with NUL", Set("language", std::string("en\0", 3)), false},
        {"language null", Set("language", nullptr), false},
        {"language missing", Remove("language"), false},

        {"release missing", Remove("release"), false},
        {"release as list", Set("release", ChannelValue::List{ValidRelease()}), false},
        {"release as text", Set("release", "0.1.9"), false},

        {"version 0.1.8 (current) with a higher build", SetInRelease("version", "0.1.8"), true},
        {"version 0.1.7 (older)", SetInRelease("version", "0.1.7"), false},
        {"version 0.0.9 (older)", SetInRelease("version", "0.0.9"), false},
        {"version 0.1.9", SetInRelease("version", "0.1.9"), true},
        {"version 0.2.0", SetInRelease("version", "0.2.0"), true},
        {"version 1.0.0", SetInRelease("version", "1.0.0"), true},
        {"version 65535.9.9", SetInRelease("version", "65535.9.9"), true},
        {"version 0.1.10", SetInRelease("version", "0.1.10"), false},
        {"version 0.10.0", SetInRelease("version", "0.10.0"), false},
        {"version 65536.0.0", SetInRelease("version", "65536.0.0"), false},
        {"version 01.2.3", SetInRelease("version", "01.2.3"), false},
        {"version 0.2.00", SetInRelease("version", "0.2.00"), false},
        {"version 1.2", SetInRelease("version", "1.2"), false},
        {"version 1.2.3.4", SetInRelease("version", "1.2.3.4"), false},
        {"version 1.2.3 and space", SetInRelease("version", "1.2.3 "), false},
        {"version space and 1.2.3", SetInRelease("version", " 1.2.3"), false},
        {"version 1..3", SetInRelease("version", "1..3"), false},
        {"version 1.2.", SetInRelease("version", "1.2."), false},
        {"version +1.2.3", SetInRelease("version", "+1.2.3"), false},
        {"version with full-width digit", SetInRelease("version", "1.2.\xEF\xBC\x93"), false},
        {"version of 12 characters", SetInRelease("version", "0000000001.2"), false},
        {"version empty", SetInRelease("version", ""), false},
        {"version as integer", SetInRelease("version", 2), false},
        {"version missing", RemoveFromRelease("version"), false},

        {"build 9", SetInRelease("build", 9), false},
        {"build 10", SetInRelease("build", 10), true},
        {"build 65535", SetInRelease("build", 65535), true},
        {"build 65536", SetInRelease("build", 65536), false},
        {"build -1", SetInRelease("build", -1), false},
        {"build 10 as 64-bit", SetInRelease("build", std::int64_t{10}), true},
        {"build 65536 as 64-bit", SetInRelease("build", std::int64_t{65536}), false},
        {"build 2^32 + 10 as 64-bit", SetInRelease("build", std::int64_t{0x10000000A}), false},
        {"build as text", SetInRelease("build", "10"), false},
        {"build as double", SetInRelease("build", 10.0), false},
        {"build as bool", SetInRelease("build", true), false},
        {"build missing", RemoveFromRelease("build"), false},

        {"bytes 0", SetInRelease("bytes", 0), false},
        {"bytes 1", SetInRelease("bytes", 1), true},
        {"bytes 150000000", SetInRelease("bytes", 150000000), true},
        {"bytes 150000001", SetInRelease("bytes", 150000001), false},
        {"bytes negative", SetInRelease("bytes", -150000000), false},
        {"bytes 150000000 as 64-bit", SetInRelease("bytes", std::int64_t{150000000}), true},
        {"bytes 2^32 + 1 as 64-bit", SetInRelease("bytes", std::int64_t{0x100000001}), false},
        {"bytes as text", SetInRelease("bytes", "1"), false},
        {"bytes missing", RemoveFromRelease("bytes"), false},

        {"sha256 of every hex digit",
         SetInRelease("sha256", std::string(48, '0') + "0123456789abcdef"), true},
        {"sha256 uppercase", SetInRelease("sha256", std::string(64, 'A')), false},
        {"sha256 of 63", SetInRelease("sha256", std::string(63, 'a')), false},
        {"sha256 of 65", SetInRelease("sha256", std::string(65, 'a')), false},
        {"sha256 with g", SetInRelease("sha256", std::string(63, 'a') + "g"), false},
        {"sha256 as list", SetInRelease("sha256", ChannelValue::List{}), false},
        {"sha256 missing", RemoveFromRelease("sha256"), false},
    };
    return cases;
}

// googletest finds this by argument-dependent lookup and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const Case& testCase, std::ostream* out) {
    *out << testCase.name;
}

// Holds no state of its own; it only gives the parameterized test its Case.
class UpdateRequestCases : public ::testing::TestWithParam<Case> {};

TEST_P(UpdateRequestCases, AcceptsOnlyValidArguments) {
    // A new map for each case, so no change leaks into the next one.
    ChannelValue::Map argument = ValidArgument();
    GetParam().change(argument);
    // Compares acceptance alone; the parsed values are checked in YieldsTheCheckedValues.
    EXPECT_EQ(ParseUpdateRequest(argument, kCurrent, kCurrentBuild).has_value(),
              GetParam().accepted);
}

// googletest allows only letters, digits and underscores here and needs each name to be unique.
// Other characters become underscores, which can make two names equal, so the index is added:
// "ticket of 31", the third row, becomes ticket_of_31_2.
std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    std::string name;
    for (const char* c = info.param.name; *c != '\0'; ++c) {
        const bool alphanumeric =
            (*c >= 'a' && *c <= 'z') || (*c >= 'A' && *c <= 'Z') || (*c >= '0' && *c <= '9');
        name += alphanumeric ? *c : '_';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Table, UpdateRequestCases, ::testing::ValuesIn(Cases()), CaseName);

// Tries an empty value, plain text and a list. The list holds a valid argument, so this also shows
// that the parser does not look inside a list for one.
TEST(UpdateRequest, RefusesAnArgumentThatIsNotAMap) {
    EXPECT_FALSE(ParseUpdateRequest(ChannelValue(), kCurrent, kCurrentBuild));
    EXPECT_FALSE(ParseUpdateRequest(ChannelValue("installUpdate"), kCurrent, kCurrentBuild));
    EXPECT_FALSE(ParseUpdateRequest(ChannelValue::List{ValidArgument()}, kCurrent, kCurrentBuild));
}

TEST(UpdateRequest, YieldsTheCheckedValues) {
    ChannelValue::Map argument = ValidArgument();
    argument["language"] = "zh";
    // Replaces the whole release with values unlike the defaults, so a field filled from the wrong
    // place shows up. The build is given as a 64-bit integer and the size as a plain one, since
    // both forms are accepted.
    ReleaseOf(argument) = {{"version", "2.3.4"},
                           {"build", std::int64_t{4321}},
                           {"bytes", 150000000},
                           {"sha256", std::string(32, 'f') + std::string(32, '0')}};
    const auto request = ParseUpdateRequest(argument, kCurrent, kCurrentBuild);
    // Stops the test here on a refusal, because the lines below dereference the request.
    ASSERT_TRUE(request);
    EXPECT_EQ(request->ticket, std::string(32, 'T'));
    EXPECT_EQ(request->language, "zh");
    EXPECT_EQ(request->offeredVersion, (ReleaseVersion{2, 3, 4}));
    EXPECT_EQ(request->offeredBuild, 4321u);
    EXPECT_EQ(request->expectedBytes, 150000000);
    EXPECT_EQ(request->expectedSha256, std::string(32, 'f') + std::string(32, '0'));
}

// Uses 12 as the current build instead of kCurrentBuild, which leaves room for offers below, equal
// to and above it.
TEST(UpdateRequest, ARebuildOfTheSameVersionIsNewerOnlyWithAHigherBuild) {
    ChannelValue::Map argument = ValidArgument();
    ReleaseOf(argument)["version"] = "0.1.8";
    // Edits the shared argument through a reference, so the version set outside the lambda applies
    // to the calls that follow.
    const auto offeredAs = [&argument](std::int64_t build) {
        ReleaseOf(argument)["build"] = build;
        return ParseUpdateRequest(argument, kCurrent, 12).has_value();
    };
    // With equal versions the build decides, and it must be strictly higher: 11 and 12 are refused
    // against 12, 13 is accepted.
    EXPECT_FALSE(offeredAs(11));
    EXPECT_FALSE(offeredAs(12));
    EXPECT_TRUE(offeredAs(13));
    // A newer version needs no higher build.
    ReleaseOf(argument)["version"] = "0.1.9";
    // Build 11 was refused above; now 0.1.9 beats 0.1.8 and the lower build no longer matters.
    EXPECT_TRUE(offeredAs(11));
}

// Parts are compared from the left. 1.1.9 loses to 1.2.3 although 9 is above 3, because 1 against
// 2 has already decided; 1.3.0 wins although its last part is lower. An equal version is refused
// here, where no build is given to break the tie.
TEST(UpdateRequest, NewerIsDecidedByTheFirstPartThatDiffers) {
    constexpr ReleaseVersion current{1, 2, 3};
    EXPECT_FALSE(ParseOfferedVersion("1.2.3", current));
    EXPECT_FALSE(ParseOfferedVersion("1.2.2", current));
    EXPECT_FALSE(ParseOfferedVersion("1.1.9", current));
    EXPECT_FALSE(ParseOfferedVersion("0.9.9", current));
    EXPECT_TRUE(ParseOfferedVersion("1.2.4", current));
    EXPECT_TRUE(ParseOfferedVersion("1.3.0", current));
    EXPECT_TRUE(ParseOfferedVersion("2.0.0", current));
}

// The form parser also reads the version build setting, at compile time.
static_assert(ParseReleaseVersion("0.1.8") == ReleaseVersion{0, 1, 8});
// The parser itself takes any 32-bit part, so the 65535 limit seen in the table applies to offers
// and not to the form.
static_assert(ParseReleaseVersion("4294967295.0.0") == ReleaseVersion{4294967295u, 0, 0});
// One above the 32-bit maximum must be refused, not wrapped round to 0.
static_assert(!ParseReleaseVersion("4294967296.0.0"));
// Too large even for 64 bits, so an overflow while the digits are being summed has to be caught as
// well.
static_assert(!ParseReleaseVersion("99999999999999999999.0.0"));
static_assert(!ParseReleaseVersion("0.1"));
// Three complete parts followed by a dot: nothing may be left over after the last part.
static_assert(!ParseReleaseVersion("0.1.8."));

} // namespace
} // namespace travaline
