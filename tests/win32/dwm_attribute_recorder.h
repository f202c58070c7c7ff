#pragma once

#include <windows.h>

#include <vector>

namespace travaline::test_support {

// Stands in for DwmSetWindowAttribute: records each call, with a BOOL value read out, and
// answers with a chosen result.
struct DwmAttributeCall {
    HWND window;
    DWORD attribute;
    DWORD size;
    BOOL value; // -1 when the value is not a BOOL
};

class DwmAttributeRecorder {
public:
    DwmAttributeRecorder();
    ~DwmAttributeRecorder();
    DwmAttributeRecorder(const DwmAttributeRecorder&) = delete;
    DwmAttributeRecorder& operator=(const DwmAttributeRecorder&) = delete;

    // The function to hand to the code under test, as its DwmSetWindowAttribute.
    static HRESULT WINAPI Record(HWND window, DWORD attribute, LPCVOID value, DWORD size);

    const std::vector<DwmAttributeCall>& calls() const { return recorded; }
    void clear() { recorded.clear(); }
    void answer(HRESULT result) { nextResult = result; }

private:
    std::vector<DwmAttributeCall> recorded;
    HRESULT nextResult = S_OK;
};

} // namespace travaline::test_support
