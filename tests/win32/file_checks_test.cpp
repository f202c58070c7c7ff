// Opening a file so that it stays what was checked, and naming it by what the open handle holds.

#include "win32/file_checks.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace travaline {
namespace {

using namespace test_support;

// Gives nullopt both when the file cannot be opened and when FinalPathOf refuses its name. The
// handle is closed before returning, so callers compare names without holding the file.
std::optional<std::wstring> FinalPathOfFile(const std::wstring& path) {
    const HANDLE file = OpenPlainFileForReading(path.c_str());
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::optional<std::wstring> finalPath = FinalPathOf(file);
    CloseHandle(file);
    return finalPath;
}

TEST(OpenPlainFileForReading, HoldsAFileAgainstWritersAndRefusesFoldersAndMissingFiles) {
    const std::wstring folder = FreshFolder(L"open_plain_file");
    WriteFileBytes(folder + L"data.bin", "abc");
    const HANDLE file = OpenPlainFileForReading((folder + L"data.bin").c_str());
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    // The handle is still open here, so both the write and the deletion have to fail on its
    // account.
    EXPECT_FALSE(CanOpenForWriting(folder + L"data.bin"));
    EXPECT_FALSE(DeleteFileW((folder + L"data.bin").c_str()));
    CloseHandle(file);

    EXPECT_EQ(OpenPlainFileForReading(folder.c_str()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(OpenPlainFileForReading((folder + L"missing.bin").c_str()), INVALID_HANDLE_VALUE);
}

TEST(FinalPathOf, NamesTheFileInPlainFormWhicheverWayItWasReached) {
    const std::wstring folder = FreshFolder(L"final_path");
    ASSERT_TRUE(CreateDirectoryW((folder + L"sub").c_str(), nullptr));
    WriteFileBytes(folder + L"data.bin", "abc");
    const std::optional<std::wstring> direct = FinalPathOfFile(folder + L"data.bin");
    ASSERT_TRUE(direct);
    // "\data.bin" is 9 characters long, so a match at size - 9 means that the path ends with it.
    EXPECT_EQ(direct->rfind(L"\\data.bin"), direct->size() - 9) << *direct;
    EXPECT_EQ(direct->find(L"\\\\?\\"), std::wstring::npos) << *direct;

    // The same file by a detour through "sub" and with forward slashes; the result must equal the
    // direct one character for character.
    std::wstring roundabout = folder + L"sub\\..\\data.bin";
    for (wchar_t& character : roundabout) {
        if (character == L'\\')
            character = L'/';
    }
    EXPECT_EQ(FinalPathOfFile(roundabout), direct);
}

TEST(FinalPathOf, RefusesANameThatWindowsWouldReadAsAnotherFile) {
    // Reached only through the long form; in plain form Windows drops the trailing dot and
    // would name "data.bin" instead.
    const std::wstring folder = FreshFolder(L"final_path_trailing_dot");
    // With this file present, a plain name that lost its dot would lead to a real but different
    // file instead of failing to open.
    WriteFileBytes(folder + L"data.bin", "decoy");
    const std::wstring dotted = L"\\\\?\\" + folder + L"data.bin.";
    const HANDLE created = CreateFileW(dotted.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                       FILE_ATTRIBUTE_NORMAL, nullptr);
    if (created == INVALID_HANDLE_VALUE)
        GTEST_SKIP() << "a name with a trailing dot cannot be made here";
    CloseHandle(created);

    // Opened directly, not through OpenPlainFileForReading, so that the refusal below can only
    // come from FinalPathOf.
    const HANDLE file = CreateFileW(dotted.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    EXPECT_EQ(FinalPathOf(file), std::nullopt);
    CloseHandle(file);
}

} // namespace
} // namespace travaline
