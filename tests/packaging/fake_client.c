/* Stands in for the client in the setup program's tests: appends one line to the file named by
 * TRAVALINE_FAKE_CLIENT_LOG with its build and the arguments it received (as the program's own
 * command-line split gives them, separated by tabs), then stays running for
 * TRAVALINE_FAKE_CLIENT_STAY_MS milliseconds (none when unset), as a client that does not end
 * when asked. */
#include <windows.h>
#include <shellapi.h>
#include <stdio.h>
#include <stdlib.h>

#ifndef FAKE_BUILD
#error "FAKE_BUILD names the build this program pretends to be"
#endif

static void append_utf8(FILE* out, const wchar_t* text) {
    char buffer[4096];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
    if (n > 0)
        fputs(buffer, out);
}

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, PWSTR commandLine, int show) {
    (void)instance;
    (void)previous;
    (void)commandLine;
    (void)show;
    wchar_t logPath[MAX_PATH];
    if (GetEnvironmentVariableW(L"TRAVALINE_FAKE_CLIENT_LOG", logPath, MAX_PATH) > 0) {
        int count = 0;
        wchar_t** args = CommandLineToArgvW(GetCommandLineW(), &count);
        FILE* out = _wfopen(logPath, L"ab");
        if (out && args) {
            fprintf(out, "build %d args %d", FAKE_BUILD, count - 1);
            for (int i = 1; i < count; ++i) {
                fputc('\t', out);
                append_utf8(out, args[i]);
            }
            fputc('\n', out);
        }
        if (out)
            fclose(out);
        LocalFree(args);
    }
    wchar_t stay[32];
    if (GetEnvironmentVariableW(L"TRAVALINE_FAKE_CLIENT_STAY_MS", stay, 32) > 0)
        Sleep((DWORD)_wtoi(stay));
    return 0;
}
