/* Prints the text of every message box on the screen, so a test knows which question a setup
 * program asks before it answers: message_box. Each box's text (its static controls, joined by
 * line ends) is written in UTF-8 and ended by a NUL byte; nothing when no box is shown. */
#include <windows.h>
#include <stdio.h>

static void put_utf8(const wchar_t* text) {
    char buffer[8192];
    int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, NULL, NULL);
    if (n > 1)
        fwrite(buffer, 1, (size_t)n - 1, stdout);
}

/* InternalGetWindowText reads the text the window holds, without a message to its process,
 * which may be busy. */
static BOOL CALLBACK put_static(HWND child, LPARAM unused) {
    (void)unused;
    wchar_t name[32];
    wchar_t text[4096];
    if (GetClassNameW(child, name, 32) && lstrcmpiW(name, L"Static") == 0 &&
        InternalGetWindowText(child, text, 4096) > 0) {
        put_utf8(text);
        put_utf8(L"\n");
    }
    return TRUE;
}

static BOOL CALLBACK count_child(HWND child, LPARAM count) {
    (void)child;
    ++*(int*)count;
    return TRUE;
}

static BOOL CALLBACK put_box(HWND window, LPARAM unused) {
    (void)unused;
    wchar_t name[32];
    int children = 0;
    /* #32770 is the class of every dialog box. A message box holds its icon, its text and at
     * most three buttons; a setup program's own window, a dialog too, holds many more. */
    if (IsWindowVisible(window) && GetClassNameW(window, name, 32) &&
        lstrcmpW(name, L"#32770") == 0 &&
        EnumChildWindows(window, count_child, (LPARAM)&children) && children <= 5) {
        EnumChildWindows(window, put_static, 0);
        fputc('\0', stdout);
    }
    return TRUE;
}

int wmain(void) {
    EnumWindows(put_box, 0);
    return 0;
}
