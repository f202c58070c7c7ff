/*
 * Turns a decoded channel argument into an update request, or refuses it as a whole. Small readers
 * fetch the members, predicates judge the texts, and the version helpers parse and bound the offer
 * before it is compared with the running program. The running version and build come in as
 * parameters and nothing is kept between calls, so the result depends on the inputs alone.
 */
#include "update/update_request.h"

#include <algorithm>

namespace travaline {
namespace {

constexpr std::size_t kTicketMinLength = 32;
constexpr std::size_t kTicketMaxLength = 1900;
constexpr std::string_view kTicketAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.:-";
constexpr std::string_view kLanguages[] = {"en", "fa", "zh", "ar"};

// The longest text the part limits allow, such as 65535.9.9, has 9 characters; one of 10 or 11
// gets past this length and is refused by the parser or those limits.
constexpr std::size_t kVersionMaxLength = 11;
constexpr std::uint32_t kMaxMajor = 65535;
constexpr std::uint32_t kMaxMinor = 9;
constexpr std::uint32_t kMaxPatch = 9;

constexpr std::int64_t kMinBuild = 10;
constexpr std::int64_t kMaxBuild = 65535;
constexpr std::int64_t kMinBytes = 1;
constexpr std::int64_t kMaxBytes = 150000000;
constexpr std::size_t kSha256HexLength = 64;
constexpr std::string_view kLowercaseHexDigits = "0123456789abcdef";

// A missing member or one of another kind reads as an empty text, which every check refuses.
std::string_view TextMember(const ChannelValue& map, std::string_view key) {
    const ChannelValue* member = map.Member(key);
    const std::string* text = member == nullptr ? nullptr : member->Text();
    // The view points into the map's own string, so it must not outlive the map.
    return text == nullptr ? std::string_view() : std::string_view(*text);
}

// A missing member or one of another kind reads as -1, which every range check refuses.
std::int64_t IntegerMember(const ChannelValue& map, std::string_view key) {
    const ChannelValue* member = map.Member(key);
    return member == nullptr ? -1 : member->Integer().value_or(-1);
}

// True for an empty text, so callers check the length as well.
bool OnlyFrom(std::string_view text, std::string_view alphabet) {
    return std::all_of(text.begin(), text.end(), [alphabet](char character) {
        return alphabet.find(character) != std::string_view::npos;
    });
}

// Texts are UTF-8, so a non-ASCII character spans several bytes; it is refused by the ASCII
// alphabet whatever the byte count, which makes the byte length the character length here.
bool IsValidTicket(std::string_view ticket) {
    return ticket.size() >= kTicketMinLength && ticket.size() <= kTicketMaxLength &&
           OnlyFrom(ticket, kTicketAlphabet);
}

// The match is exact and case-sensitive: "zh" passes, "ZH" and "zh-CN" do not.
bool IsSupportedLanguage(std::string_view language) {
    return std::find(std::begin(kLanguages), std::end(kLanguages), language) !=
           std::end(kLanguages);
}

bool IsLowercaseSha256Hex(std::string_view digest) {
    return digest.size() == kSha256HexLength && OnlyFrom(digest, kLowercaseHexDigits);
}

} // namespace

// Checks form and limits without comparing to the running version: 1.9.9 passes, 1.10.0 fails on
// its minor part.
std::optional<ReleaseVersion> ParseVersionWithinLimits(std::string_view text) {
    if (text.empty() || text.size() > kVersionMaxLength)
        return std::nullopt;
    const std::optional<ReleaseVersion> version = ParseReleaseVersion(text);
    if (!version || version->major > kMaxMajor || version->minor > kMaxMinor ||
        version->patch > kMaxPatch) {
        return std::nullopt;
    }
    return version;
}

// An equal version is refused here, since there is no build number to tell a rebuild by.
std::optional<ReleaseVersion> ParseOfferedVersion(std::string_view text,
                                                  ReleaseVersion currentVersion) {
    const std::optional<ReleaseVersion> version = ParseVersionWithinLimits(text);
    if (!version || *version <= currentVersion)
        return std::nullopt;
    return version;
}

std::optional<UpdateRequest> ParseUpdateRequest(const ChannelValue& argument,
                                                ReleaseVersion currentVersion,
                                                std::uint32_t currentBuild) {
    if (argument.AsMap() == nullptr)
        return std::nullopt;
    const ChannelValue* release = argument.Member("release");
    if (release == nullptr || release->AsMap() == nullptr)
        return std::nullopt;

    UpdateRequest request;
    // Copies the text out of the argument, so the request stays valid after the argument is gone.
    request.ticket = TextMember(argument, "ticket");
    if (!IsValidTicket(request.ticket))
        return std::nullopt;
    request.language = TextMember(argument, "language");
    if (!IsSupportedLanguage(request.language))
        return std::nullopt;

    const std::optional<ReleaseVersion> offered =
        ParseVersionWithinLimits(TextMember(*release, "version"));
    // Only an older version ends here; an equal one is left for the build comparison. With 1.2.3
    // build 40 running, 1.2.3 build 41 passes and build 40 does not, while 1.2.4 passes with build
    // 12.
    if (!offered || *offered < currentVersion)
        return std::nullopt;
    request.offeredVersion = *offered;

    const std::int64_t build = IntegerMember(*release, "build");
    // A rebuild of the same version is an update too, once its build number is higher.
    if (*offered == currentVersion && build <= static_cast<std::int64_t>(currentBuild))
        return std::nullopt;
    request.expectedBytes = IntegerMember(*release, "bytes");
    request.expectedSha256 = TextMember(*release, "sha256");
    if (build < kMinBuild || build > kMaxBuild || request.expectedBytes < kMinBytes ||
        request.expectedBytes > kMaxBytes || !IsLowercaseSha256Hex(request.expectedSha256)) {
        return std::nullopt;
    }
    // The range check above makes this narrowing lossless; before it, build may still be -1.
    request.offeredBuild = static_cast<std::uint32_t>(build);
    return request;
}

} // namespace travaline
