// Builds argument maps from the fuzzer's bytes, shaped so that every check can be passed or
// failed, and compares ParseUpdateRequest with a plainly written reading of the rules.

#include "update/update_request.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using travaline::ChannelValue;
using travaline::ReleaseVersion;
using travaline::UpdateRequest;

// The installed release that both readings compare offers against.
constexpr ReleaseVersion kCurrent{0, 1, 8};
constexpr std::uint32_t kCurrentBuild = 9;
// Serves both to build tickets and to check them, so the generator's valid characters are exactly
// those the expected reading accepts.
constexpr std::string_view kTicketAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.:-";
constexpr std::string_view kKeys[] = {"ticket", "language", "release", "version",
                                      "build",  "bytes",    "sha256"};
// The first four codes are accepted; the rest miss by case, language, region or length.
constexpr std::string_view kLanguages[] = {"en", "fa", "zh", "ar", "EN", "de", "zh_CN", "e"};

std::string TicketLike(FuzzedDataProvider& data) {
    // The accepted lengths are 32 to 1900, so these sit on both sides of each limit, plus the
    // empty ticket.
    constexpr std::size_t kEdgeLengths[] = {0, 31, 32, 1900, 1901};
    const std::size_t length = data.ConsumeBool()
                                   ? data.PickValueInArray(kEdgeLengths)
                                   : data.ConsumeIntegralInRange<std::size_t>(0, 1905);
    // One repeated character makes a long valid ticket out of very few input bytes; the edits
    // below then vary it.
    std::string text(length, data.PickValueInArray<char>({'a', 'Z', '0', '_', '.', ':', '-'}));
    const int edits = data.ConsumeIntegralInRange<int>(0, 4);
    // The empty check matters because size() - 1 would wrap round for an empty string.
    for (int edit = 0; edit < edits && !text.empty(); ++edit) {
        const std::size_t position = data.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1);
        text[position] = data.ConsumeBool()
                             ? kTicketAlphabet[data.ConsumeIntegralInRange<std::size_t>(
                                   0, kTicketAlphabet.size() - 1)]
                             : data.ConsumeIntegral<char>();
    }
    return text;
}

std::string VersionLike(FuzzedDataProvider& data) {
    std::string text;
    // Three times in four the version has the required three parts; otherwise it has one to four.
    const int parts =
        data.ConsumeIntegralInRange<int>(0, 3) == 0 ? data.ConsumeIntegralInRange<int>(1, 4) : 3;
    for (int part = 0; part < parts; ++part) {
        if (part > 0)
            text += '.';
        // A leading zero turns 8 into "08", which the rules reject.
        if (data.ConsumeIntegralInRange<int>(0, 7) == 0)
            text += '0';
        // Small numbers up to 12 cross the limit of 9 for minor and patch; the occasional full
        // 32-bit value can exceed five digits.
        text += std::to_string(data.ConsumeIntegralInRange<int>(0, 7) == 0
                                   ? data.ConsumeIntegral<std::uint32_t>()
                                   : data.ConsumeIntegralInRange<std::uint32_t>(0, 12));
    }
    if (data.ConsumeIntegralInRange<int>(0, 7) == 0)
        text += data.ConsumeIntegral<char>();
    return text;
}

std::string DigestLike(FuzzedDataProvider& data) {
    // Usually the required 64 characters, otherwise 62 to 66. The text is never empty, so the
    // index range below needs no guard.
    std::string text(data.ConsumeIntegralInRange<int>(0, 3) == 0
                         ? data.ConsumeIntegralInRange<std::size_t>(62, 66)
                         : 64,
                     '0');
    const int edits = data.ConsumeIntegralInRange<int>(0, 4);
    for (int edit = 0; edit < edits; ++edit) {
        // '9', 'a' and 'f' keep the digest valid; 'A', 'g' and the space break it.
        text[data.ConsumeIntegralInRange<std::size_t>(0, text.size() - 1)] =
            data.PickValueInArray<char>({'9', 'a', 'f', 'A', 'g', ' '});
    }
    return text;
}

// A value near the edges of a range, or anywhere in it, as a 32-bit or a 64-bit integer.
ChannelValue IntegerLike(FuzzedDataProvider& data, std::int32_t lowest, std::int32_t highest) {
    // Callers pass bounds one step outside the accepted range. For build, 9 and 65536 give the
    // edge values 9, 10, 65535 and 65536, of which only the middle two are valid.
    const std::int32_t value =
        data.ConsumeBool() ? data.PickValueInArray({lowest, lowest + 1, highest - 1, highest})
                           : data.ConsumeIntegralInRange<std::int32_t>(lowest, highest);
    return data.ConsumeBool() ? ChannelValue(value) : ChannelValue(std::int64_t{value});
}

std::string TextValue(FuzzedDataProvider& data) {
    // The shape is chosen without regard to the key it will be stored under, so a digest may
    // arrive as a language.
    switch (data.ConsumeIntegralInRange<int>(0, 4)) {
    case 0:
        return TicketLike(data);
    case 1:
        return std::string(data.PickValueInArray(kLanguages));
    case 2:
        return VersionLike(data);
    case 3:
        return DigestLike(data);
    default:
        return data.ConsumeRandomLengthString(80);
    }
}

// Declared ahead because MapValue and Value call each other.
ChannelValue Value(FuzzedDataProvider& data, int depth);

ChannelValue MapValue(FuzzedDataProvider& data, int depth) {
    ChannelValue::Map map;
    const int members = data.ConsumeIntegralInRange<int>(0, 8);
    // A repeated key overwrites the earlier member, so the map can end up smaller than the number
    // drawn.
    for (int member = 0; member < members; ++member) {
        std::string key = data.ConsumeIntegralInRange<int>(0, 7) == 0
                              ? data.ConsumeRandomLengthString(10)
                              : std::string(data.PickValueInArray(kKeys));
        map[std::move(key)] = Value(data, depth + 1);
    }
    return map;
}

ChannelValue Value(FuzzedDataProvider& data, int depth) {
    // Once the input is used up, the provider returns the lowest value of a range, here null, so
    // generation ends quickly.
    switch (data.ConsumeIntegralInRange<int>(0, 9)) {
    case 0:
        return nullptr;
    case 1:
        return data.ConsumeBool();
    case 2:
        // Reaches just past both ends of the accepted byte count, 1 to 150000000.
        return data.ConsumeIntegralInRange<std::int32_t>(-2, 150000002);
    case 3:
        return data.ConsumeIntegral<std::int32_t>();
    case 4:
        return data.ConsumeIntegral<std::int64_t>();
    case 5:
        return data.ConsumeFloatingPoint<double>();
    case 6:
        // Containers are built only at depths 0 to 3. Values at depth 4 are scalars or null, which
        // bounds the recursion.
        if (depth < 4) {
            ChannelValue::List list;
            const int items = data.ConsumeIntegralInRange<int>(0, 3);
            for (int item = 0; item < items; ++item)
                list.push_back(Value(data, depth + 1));
            return list;
        }
        return nullptr;
    case 7:
    case 8:
        return depth < 4 ? MapValue(data, depth) : ChannelValue();
    default:
        return TextValue(data);
    }
}

// An argument close to a valid one, changed in a few places, so that acceptance is reachable.
ChannelValue PlausibleArgument(FuzzedDataProvider& data) {
    // The integer ranges include the first rejected value on either side, so even an unchanged
    // argument is not always valid.
    ChannelValue::Map release{{"version", VersionLike(data)},
                              {"build", IntegerLike(data, 9, 65536)},
                              {"bytes", IntegerLike(data, 0, 150000001)},
                              {"sha256", DigestLike(data)}};
    ChannelValue::Map argument{{"ticket", TicketLike(data)},
                               {"language", std::string(data.PickValueInArray(kLanguages))},
                               {"release", std::move(release)}};
    const int changes = data.ConsumeIntegralInRange<int>(0, 3);
    for (int change = 0; change < changes; ++change) {
        ChannelValue::Map* target = &argument;
        // Looked up afresh for each change, because an earlier one may have erased or replaced
        // "release". When it no longer holds a map, the change goes to the outer map.
        if (ChannelValue::Map* inner = argument["release"].AsMap(); inner && data.ConsumeBool()) {
            target = inner;
        }
        // Keys are drawn for both levels alike, so "build" can land beside "ticket", where it must
        // not count as the release's build.
        std::string key(data.PickValueInArray(kKeys));
        if (data.ConsumeBool()) {
            target->erase(key);
        } else {
            (*target)[key] = Value(data, 2);
        }
    }
    return argument;
}

// The rules read once more, independently of the parser under test.

std::optional<std::string> TextAt(const ChannelValue& map, std::string_view key) {
    const ChannelValue* member = map.Member(key);
    // A missing member and one of the wrong type give the same answer, since either rejects the
    // request.
    if (member == nullptr || member->Text() == nullptr)
        return std::nullopt;
    return *member->Text();
}

std::optional<std::int64_t> IntegerAt(const ChannelValue& map, std::string_view key) {
    const ChannelValue* member = map.Member(key);
    return member == nullptr ? std::nullopt : member->Integer();
}

std::vector<std::string> SplitAtDots(const std::string& text) {
    // Starting with one part keeps empty pieces: "" gives one empty part and "1..2" gives three,
    // the middle one empty. ExpectedVersion rejects those.
    std::vector<std::string> parts(1);
    for (char character : text) {
        if (character == '.') {
            parts.emplace_back();
        } else {
            parts.back() += character;
        }
    }
    return parts;
}

std::optional<ReleaseVersion> ExpectedVersion(const std::string& text) {
    const std::vector<std::string> parts = SplitAtDots(text);
    if (parts.size() != 3)
        return std::nullopt;
    std::uint32_t numbers[3] = {};
    for (std::size_t index = 0; index < 3; ++index) {
        const std::string& part = parts[index];
        // A lone "0" is allowed but "08" is not. Five digits at most also keep the value within
        // 99999, so std::stoul cannot overflow.
        if (part.empty() || part.size() > 5 || (part.size() > 1 && part[0] == '0')) {
            return std::nullopt;
        }
        // Must come before std::stoul, which would accept leading spaces or a sign and stop
        // quietly at the first other character.
        if (!std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        numbers[index] = static_cast<std::uint32_t>(std::stoul(part));
    }
    const ReleaseVersion version{numbers[0], numbers[1], numbers[2]};
    // Minor and patch are single digits, so 0.1.10 is refused although it would be newer than
    // 0.1.8.
    if (version.major > 65535 || version.minor > 9 || version.patch > 9)
        return std::nullopt;
    // The first differing part decides: 0.2.0 is not older than 0.1.8, although its patch is
    // lower. An equal version passes.
    const bool older = version.major != kCurrent.major   ? version.major < kCurrent.major
                       : version.minor != kCurrent.minor ? version.minor < kCurrent.minor
                                                         : version.patch < kCurrent.patch;
    if (older)
        return std::nullopt;
    return version;
}

// Gathers the six fields before checking any of them, and gives nothing as soon as one rule fails.
// Members under other keys are ignored.
std::optional<UpdateRequest> ExpectedRequest(const ChannelValue& argument) {
    if (argument.AsMap() == nullptr)
        return std::nullopt;
    const ChannelValue* release = argument.Member("release");
    if (release == nullptr || release->AsMap() == nullptr)
        return std::nullopt;
    const auto ticket = TextAt(argument, "ticket");
    const auto language = TextAt(argument, "language");
    const auto version = TextAt(*release, "version");
    const auto build = IntegerAt(*release, "build");
    const auto bytes = IntegerAt(*release, "bytes");
    const auto sha256 = TextAt(*release, "sha256");
    if (!ticket || !language || !version || !build || !bytes || !sha256)
        return std::nullopt;

    if (ticket->size() < 32 || ticket->size() > 1900)
        return std::nullopt;
    for (char character : *ticket) {
        // The view excludes the literal's terminator, so a NUL in the ticket is not found and is
        // rejected.
        if (kTicketAlphabet.find(character) == std::string_view::npos)
            return std::nullopt;
    }
    if (*language != "en" && *language != "fa" && *language != "zh" && *language != "ar") {
        return std::nullopt;
    }
    const auto offered = ExpectedVersion(*version);
    if (!offered)
        return std::nullopt;
    // Checked on the 64-bit values, so a build too large for 32 bits is refused before the
    // narrowing cast in the result.
    if (*build < 10 || *build > 65535 || *bytes < 1 || *bytes > 150000000)
        return std::nullopt;
    const bool sameVersion = offered->major == kCurrent.major && offered->minor == kCurrent.minor &&
                             offered->patch == kCurrent.patch;
    if (sameVersion && *build <= kCurrentBuild)
        return std::nullopt;
    if (sha256->size() != 64)
        return std::nullopt;
    for (char character : *sha256) {
        // Only lower-case hexadecimal passes; "A" is refused.
        if (std::string_view("0123456789abcdef").find(character) == std::string_view::npos) {
            return std::nullopt;
        }
    }
    return UpdateRequest{*ticket, *language, *offered, static_cast<std::uint32_t>(*build),
                         *bytes,  *sha256};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    const int shape = data.ConsumeIntegralInRange<int>(0, 2);
    // The first shape makes acceptance reachable, the second gives loosely filled maps, and the
    // third also gives arguments that are not maps at all.
    const ChannelValue argument = shape == 0   ? PlausibleArgument(data)
                                  : shape == 1 ? MapValue(data, 0)
                                               : Value(data, 0);
    // Compares the optionals whole, so an accepted request must also match field by field. The
    // abort is what libFuzzer records as a crash.
    if (ParseUpdateRequest(argument, kCurrent, kCurrentBuild) != ExpectedRequest(argument))
        std::abort();
    return 0;
}
