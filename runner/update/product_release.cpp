/*
 * Turns the build settings into values. The version is parsed at compile time, so a malformed one
 * never reaches a running program.
 */
#include "update/product_release.h"

namespace travaline {
namespace {

constexpr std::optional<ReleaseVersion> kCurrentVersion = ParseReleaseVersion(TRAVALINE_VERSION);
static_assert(kCurrentVersion.has_value(), "TRAVALINE_VERSION must read major.minor.patch");

} // namespace

ReleaseVersion CurrentVersion() {
    // The assertion above guarantees a value, so no check is needed.
    return *kCurrentVersion;
}

std::uint32_t CurrentBuild() {
    return TRAVALINE_BUILD;
}

} // namespace travaline
