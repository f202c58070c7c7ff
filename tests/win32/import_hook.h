#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace travaline::test_support {

// Sends this program's own calls of a function it imports from a system library to a
// replacement, until destroyed. The runner's Win32 code is linked into the test program, so its
// calls go through the program's import table; the system libraries' own calls are untouched.
class ImportHook {
public:
    ImportHook(const char* functionName, const void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;

    // Whether the program imports the function at all.
    bool Installed() const { return !slots.empty(); }

    // The imported function itself, for the replacement to pass the call on.
    template <typename Function> Function Original() const {
        return reinterpret_cast<Function>(original);
    }

private:
    std::vector<std::uintptr_t*> slots;
    std::uintptr_t original = 0;
};

} // namespace travaline::test_support
