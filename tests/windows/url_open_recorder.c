/* Stands in for the default browser in a wine prefix, for tests/windows/story-under-wine: the
 * prefix registers it as the handler of http links, so what the client asks ShellExecute to
 * open lands here. It appends its one argument, as UTF-8 and one line, to the file named like
 * itself with ".log" added, and exits 0; the test opens the address in a real browser. */
#define WIN32_LEAN_AND_MEAN
#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>
#include <shellapi.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR line, int show) {
    (void)instance;
    (void)previous;
    (void)line;
    (void)show;
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (arguments == NULL || count != 2)
        return 2;
    wchar_t log_path[MAX_PATH + 8];
    DWORD length = GetModuleFileNameW(NULL, log_path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return 1;
    lstrcpyW(log_path + length, L".log");
    char text[8192];
    int bytes = WideCharToMultiByte(CP_UTF8, 0, arguments[1], -1, text, sizeof text - 2, NULL, NULL);
    if (bytes <= 0)
        return 1;
    text[bytes - 1] = '\n';
    HANDLE file = CreateFileW(log_path, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    BOOL ok = WriteFile(file, text, (DWORD)bytes, &written, NULL);
    CloseHandle(file);
    return ok && written == (DWORD)bytes ? 0 : 1;
}
