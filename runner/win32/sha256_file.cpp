/*
 * Hashes an open file through the Windows CNG functions in 64 KiB blocks, so memory use does not
 * grow with the file. Sha256FileHex opens the algorithm, creates a hash on it, feeds it each block
 * and finishes it once. A failing step gives an empty text, which cannot equal a 64-character
 * digest.
 */
#include "win32/sha256_file.h"

#include <bcrypt.h>

#include <cstdint>
#include <memory>

namespace travaline {
namespace {

constexpr DWORD kBlockBytes = 65536;
constexpr ULONG kDigestBytes = 32;

bool Succeeded(NTSTATUS status) {
    return status >= 0;
}

struct Algorithm {
    BCRYPT_ALG_HANDLE handle = nullptr;
    ~Algorithm() {
        if (handle != nullptr)
            BCryptCloseAlgorithmProvider(handle, 0);
    }
};

// Declared after Algorithm in Sha256FileHex, so it is destroyed first, while its provider is still
// open.
struct Hash {
    BCRYPT_HASH_HANDLE handle = nullptr;
    ~Hash() {
        if (handle != nullptr)
            BCryptDestroyHash(handle);
    }
};

std::string LowercaseHex(const UCHAR* bytes, std::size_t count) {
    constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t index = 0; index < count; ++index) {
        // The high half comes first: 0xA7 gives "a7".
        text += kDigits[bytes[index] >> 4];
        text += kDigits[bytes[index] & 0x0F];
    }
    return text;
}

} // namespace

std::string Sha256FileHex(HANDLE file) {
    Algorithm algorithm;
    if (!Succeeded(
            BCryptOpenAlgorithmProvider(&algorithm.handle, BCRYPT_SHA256_ALGORITHM, nullptr, 0))) {
        return {};
    }
    Hash hash;
    if (!Succeeded(BCryptCreateHash(algorithm.handle, &hash.handle, nullptr, 0, nullptr, 0, 0))) {
        return {};
    }
    // The handle may have been read before; without the rewind only the rest would be hashed.
    LARGE_INTEGER start{};
    if (!SetFilePointerEx(file, start, nullptr, FILE_BEGIN))
        return {};

    const auto block = std::make_unique<UCHAR[]>(kBlockBytes);
    for (;;) {
        DWORD read = 0;
        if (!ReadFile(file, block.get(), kBlockBytes, &read, nullptr))
            return {};
        // A successful read of zero bytes marks the end of the file.
        if (read == 0)
            break;
        if (!Succeeded(BCryptHashData(hash.handle, block.get(), read, 0)))
            return {};
    }
    UCHAR digest[kDigestBytes] = {};
    if (!Succeeded(BCryptFinishHash(hash.handle, digest, kDigestBytes, 0)))
        return {};
    return LowercaseHex(digest, kDigestBytes);
}

} // namespace travaline
