#pragma once

#include <string>

namespace travaline {

// Converts a wide text to UTF-8, reading at most its first 32767 UTF-16 units. A null or empty
// text, and one that cannot be converted (an unpaired surrogate), give an empty text.
std::string Utf8FromWide(const wchar_t* wide);

} // namespace travaline
