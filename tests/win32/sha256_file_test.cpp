/*
 * Hashes files of known content through open handles and compares the hex text with published
 * SHA-256 digests. DigestOf writes the bytes into a fresh folder and hashes them by path, while
 * the other tests open their own handles to control the file pointer and the access rights.
 */
#include "win32/sha256_file.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <string>

namespace travaline {
namespace {

std::string DigestOf(const std::string& bytes) {
    const std::wstring path = test_support::FreshFolder(L"sha256") + L"data.bin";
    test_support::WriteFileBytes(path, bytes);
    return test_support::FileSha256(path);
}

TEST(Sha256FileHex, KnownDigestsAcrossBlockBoundaries) {
    EXPECT_EQ(DigestOf(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(DigestOf("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 65536 and 1000000 bytes are exactly 1024 and 15625 SHA-256 blocks of 64 bytes, so the
    // padding here needs a block of its own.
    EXPECT_EQ(DigestOf(std::string(65536, 'a')),
              "bf718b6f653bebc184e1479f1935b8da974d701b893afcf49e701f3e2f9f9c5a");
    EXPECT_EQ(DigestOf(std::string(1000000, 'a')),
              "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256FileHex, HashesFromTheStartWhereverThePointerIs) {
    const std::wstring path = test_support::FreshFolder(L"sha256_pointer") + L"data.bin";
    test_support::WriteFileBytes(path, "abc");
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // Reading two bytes leaves the pointer at 2, where a hash that did not rewind would cover only
    // "c".
    char skipped[2];
    DWORD read = 0;
    ReadFile(file, skipped, sizeof skipped, &read, nullptr);
    EXPECT_EQ(Sha256FileHex(file),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The first hash moved the pointer too, so a second equal digest shows that one handle can be
    // hashed repeatedly.
    EXPECT_EQ(Sha256FileHex(file),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    CloseHandle(file);
}

TEST(Sha256FileHex, UnreadableHandleGivesEmpty) {
    EXPECT_EQ(Sha256FileHex(INVALID_HANDLE_VALUE), "");
    const std::wstring path = test_support::FreshFolder(L"sha256_unreadable") + L"data.bin";
    test_support::WriteFileBytes(path, "abc");
    // This handle is valid but lacks read access, so the failure comes from reading rather than
    // from the handle value.
    const HANDLE writeOnly = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                         FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(writeOnly, INVALID_HANDLE_VALUE);
    EXPECT_EQ(Sha256FileHex(writeOnly), "");
    CloseHandle(writeOnly);
}

} // namespace
} // namespace travaline
