#pragma once

#include <windows.h>

#include <string>

namespace travaline {

// The SHA-256 digest of an open file from its first byte, as 64 lowercase hexadecimal
// characters; an empty text when the file cannot be read or hashed.
std::string Sha256FileHex(HANDLE file);

} // namespace travaline
