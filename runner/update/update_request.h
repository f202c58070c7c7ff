#pragma once

#include "update/channel_value.h"
#include "update/release_version.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace travaline {

// An "installUpdate" argument that passed every check: what the update run is configured with
// and what the downloaded installer must match.
struct UpdateRequest {
    std::string ticket;
    std::string language;
    ReleaseVersion offeredVersion;
    std::uint32_t offeredBuild = 0;
    std::int64_t expectedBytes = 0;
    std::string expectedSha256;

    bool operator==(const UpdateRequest&) const = default;
};

// Checks an "installUpdate" argument map: the ticket's length and alphabet, the language, the
// offered version (well formed and within its limits), the build, the size and the digest.
// The offer must be newer than the running program: a newer version, or the same version with
// a higher build number (a rebuild). A missing key or a value of another kind is refused; keys
// not checked here are ignored. Nothing when any check fails.
std::optional<UpdateRequest> ParseUpdateRequest(const ChannelValue& argument,
                                                ReleaseVersion currentVersion,
                                                std::uint32_t currentBuild);

// The version rule alone: 1 to 11 characters of "major.minor.patch" with major at most 65535
// and minor and patch at most 9, newer than currentVersion.
std::optional<ReleaseVersion> ParseOfferedVersion(std::string_view text,
                                                  ReleaseVersion currentVersion);

} // namespace travaline
