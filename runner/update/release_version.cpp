/*
 * Writes a version in the form ParseReleaseVersion reads back: parts 1, 2 and 3 give "1.2.3".
 */
#include "update/release_version.h"

namespace travaline {

std::string VersionText(ReleaseVersion version) {
    return std::to_string(version.major) + '.' + std::to_string(version.minor) + '.' +
           std::to_string(version.patch);
}

} // namespace travaline
