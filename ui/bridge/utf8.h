#pragma once

#include "travaline_app_export.h"

#include <cstddef>
#include <optional>
#include <string_view>

namespace travaline {

// Validates strict UTF-8 (no overlong forms, surrogates or code points above U+10FFFF) and
// returns the length of the text in UTF-16 code units, or nothing when the bytes are invalid.
TRAVALINE_APP_EXPORT std::optional<std::size_t> utf16LengthOfStrictUtf8(std::string_view bytes);

} // namespace travaline
