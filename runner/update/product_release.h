#pragma once

#include "update/release_version.h"

#include <cstdint>

namespace travaline {

// This program's own version and build, fixed by the build settings.
ReleaseVersion CurrentVersion();
std::uint32_t CurrentBuild();

} // namespace travaline
