#include "dwm_attribute_recorder.h"

#include <cstring>

namespace travaline::test_support {
namespace {
// The code under test takes a plain function pointer, so the recorder in use is reached here.
DwmAttributeRecorder* g_current = nullptr;
} // namespace

DwmAttributeRecorder::DwmAttributeRecorder() {
    g_current = this;
}

DwmAttributeRecorder::~DwmAttributeRecorder() {
    g_current = nullptr;
}

HRESULT WINAPI DwmAttributeRecorder::Record(HWND window, DWORD attribute, LPCVOID value,
                                            DWORD size) {
    if (!g_current)
        return E_FAIL;
    BOOL flag = -1;
    if (size == sizeof flag)
        std::memcpy(&flag, value, sizeof flag);
    g_current->recorded.push_back({window, attribute, size, flag});
    return g_current->nextResult;
}

} // namespace travaline::test_support
