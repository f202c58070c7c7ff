// Runs the Win32 tests. Started with --print-arguments FILE, the program instead writes the
// arguments it was given to FILE, one per line, for the command line test.

#include "test_files.h"
#include "win32/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> arguments = travaline::CommandLineArgumentsUtf8();
    if (arguments.size() >= 2 && arguments[0] == "--print-arguments") {
        std::string text;
        for (const std::string& argument : arguments)
            text += argument + "\n";
        travaline::test_support::WriteFileBytes(travaline::test_support::Wide(arguments[1]), text);
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
