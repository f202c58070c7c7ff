/* Stands in for dwmapi.dll in a copy of the deployment folder, so a wine run sees what the
   client asks of the desktop window manager, which wine's own dwmapi accepts and ignores: each
   DwmSetWindowAttribute call is written to the file named by TRAVALINE_DWM_RECORD as one line,
   "<calling module> <window title> <attribute> <value as a 4-byte number or -1>", then passed on
   to the system's dwmapi.dll, as is every other function the client imports from it. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

typedef HRESULT(WINAPI* SetWindowAttributeFunction)(HWND, DWORD, LPCVOID, DWORD);
typedef HRESULT(WINAPI* ExtendFrameFunction)(HWND, const void*);
typedef HRESULT(WINAPI* BlurBehindFunction)(HWND, const void*);
typedef BOOL(WINAPI* DefWindowProcFunction)(HWND, UINT, WPARAM, LPARAM, LRESULT*);

/* The system's function of that name, or NULL; through a function type of no arguments, which
   converts to any other without a warning. */
typedef void (*AnyFunction)(void);
static AnyFunction System(const char* name) {
    static HMODULE system;
    if (!system) {
        wchar_t path[MAX_PATH];
        UINT length = GetSystemDirectoryW(path, MAX_PATH);
        if (length == 0 || length + 12 >= MAX_PATH)
            return NULL;
        lstrcatW(path, L"\\dwmapi.dll");
        system = LoadLibraryW(path);
        if (!system)
            return NULL;
    }
    return (AnyFunction)GetProcAddress(system, name);
}

static void Record(void* caller, HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    wchar_t recordPath[MAX_PATH];
    if (!GetEnvironmentVariableW(L"TRAVALINE_DWM_RECORD", recordPath, MAX_PATH))
        return;
    HMODULE module = NULL;
    char moduleName[MAX_PATH] = "?";
    if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                               GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                           (LPCWSTR)caller, &module)) {
        char path[MAX_PATH];
        if (GetModuleFileNameA(module, path, MAX_PATH)) {
            const char* base = strrchr(path, '\\');
            lstrcpynA(moduleName, base ? base + 1 : path, MAX_PATH);
        }
    }
    char title[256] = "";
    GetWindowTextA(window, title, sizeof title);
    for (char* c = title; *c; ++c) {
        if (*c == ' ')
            *c = '_';
    }
    long number = -1;
    if (size == 4 && value)
        number = (long)*(const DWORD*)value;
    FILE* file = _wfopen(recordPath, L"a");
    if (!file)
        return;
    fprintf(file, "%s %s %lu %ld\n", moduleName, title[0] ? title : "-", attribute, number);
    fclose(file);
}

__declspec(dllexport) HRESULT WINAPI
    DwmSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size) {
    Record(__builtin_return_address(0), window, attribute, value, size);
    SetWindowAttributeFunction real = (SetWindowAttributeFunction)System("DwmSetWindowAttribute");
    return real ? real(window, attribute, value, size) : E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI
    DwmExtendFrameIntoClientArea(HWND window, const void* margins) {
    ExtendFrameFunction real = (ExtendFrameFunction)System("DwmExtendFrameIntoClientArea");
    return real ? real(window, margins) : E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI DwmEnableBlurBehindWindow(HWND window, const void* blur) {
    BlurBehindFunction real = (BlurBehindFunction)System("DwmEnableBlurBehindWindow");
    return real ? real(window, blur) : E_NOTIMPL;
}

__declspec(dllexport) BOOL WINAPI
    DwmDefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    DefWindowProcFunction real = (DefWindowProcFunction)System("DwmDefWindowProc");
    return real ? real(window, message, wParam, lParam, result) : FALSE;
}
