/*
 * Checks how a Windows command line becomes UTF-8 arguments, first on literal strings and then on
 * a real process: the program starts a second copy of itself and compares the file that copy
 * writes.
 */
#include "win32/command_line.h"

#include "win32/utf8.h"

#include "test_files.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace travaline {
namespace {

using Arguments = std::vector<std::string>;

TEST(CommandLineArguments, SkipsTheProgramPath) {
    EXPECT_EQ(ArgumentsUtf8FromCommandLine(L"travaline_windows.exe"), Arguments{});
    EXPECT_EQ(ArgumentsUtf8FromCommandLine(L"\"C:\\Program Files\\T\\travaline_windows.exe\" a"),
              Arguments{"a"});
}

TEST(CommandLineArguments, SplitsQuotedAndNonAsciiArguments) {
    // A quoted empty pair still counts as an argument, a backslash before a quote yields a plain
    // quote, and the unquoted address stays whole.
    EXPECT_EQ(
        ArgumentsUtf8FromCommandLine(L"t.exe \"two words\" \"\" say\\\"hi \"\u00e9t\u00e9 \u4e2d\" "
                                     L"com.travaline.windows:/authorize?code=1&state=2"),
        (Arguments{"two words", "", "say\"hi", "\xC3\xA9t\xC3\xA9 \xE4\xB8\xAD",
                   "com.travaline.windows:/authorize?code=1&state=2"}));
}

TEST(CommandLineArguments, AnUnconvertibleArgumentBecomesEmptyInItsPlace) {
    // 0xD800 is a high surrogate with no low one after it, so it has no UTF-8 form. The empty
    // string holds its place and "c" stays at index 2.
    EXPECT_EQ(ArgumentsUtf8FromCommandLine(L"t.exe a b\xD800 c"), (Arguments{"a", "", "c"}));
}

// The test program started again with --print-arguments writes what CommandLineArgumentsUtf8
// gives it, one argument per line, to the file named after the flag.
TEST(CommandLineArguments, ReadsTheProcessCommandLine) {
    const std::wstring folder = test_support::FreshFolder(L"command_line");
    const std::wstring output = folder + L"arguments.txt";
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring commandLine = L"\"" + std::wstring(self) + L"\" --print-arguments \"" + output +
                               L"\" \"with space\" \u00e9\u2713 \"\"";

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line buffer, hence the mutable string passed
    // through data().
    ASSERT_TRUE(CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    WaitForSingleObject(process.hProcess, 30000);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    // The final empty argument accounts for the second of the two closing newlines.
    EXPECT_EQ(test_support::ReadFileBytes(output), "--print-arguments\n" +
                                                       Utf8FromWide(output.c_str()) +
                                                       "\nwith space\n\xC3\xA9\xE2\x9C\x93\n\n");
}

} // namespace
} // namespace travaline
