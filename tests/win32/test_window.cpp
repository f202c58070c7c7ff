/*
 * Registers a window class and creates one window of it, which is never shown, then undoes both in
 * reverse order.
 */
#include "test_window.h"

#include <utility>

namespace travaline::test_support {

TestWindow::TestWindow(std::wstring className) : className(std::move(className)) {
    WNDCLASSW windowClass{};
    // The member is used because the parameter of the same name has been moved from.
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = this->className.c_str();
    RegisterClassW(&windowClass);
    window = CreateWindowExW(0, this->className.c_str(), L"Test", WS_OVERLAPPEDWINDOW, 0, 0, 200,
                             100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    if (window != nullptr)
        DestroyWindow(window);
    // Windows refuses to unregister a class while a window of it exists, hence this order.
    UnregisterClassW(className.c_str(), GetModuleHandleW(nullptr));
}

} // namespace travaline::test_support
