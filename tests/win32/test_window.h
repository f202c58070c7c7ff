#pragma once

#include <windows.h>

#include <string>

namespace travaline::test_support {

// A hidden top-level window of a class of its own, registered without an icon, destroyed with
// its class when the object goes.
class TestWindow {
public:
    explicit TestWindow(std::wstring className);
    ~TestWindow();
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;

    HWND handle() const { return window; }

private:
    std::wstring className;
    HWND window = nullptr;
};

} // namespace travaline::test_support
