/* Makes the setup program's write of one file fail, as a full disk would: block_write <install
 * folder> <entry>. Prints "watching", waits for the staging folder beside the install folder
 * ("<install folder>.new-..."), then at once puts a folder where the file <entry> is to be
 * written, so that opening it for writing is refused. Prints "blocked" once it has. */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

static BOOL make_folders(wchar_t* path) {
    for (wchar_t* at = path + 3; *at; ++at) {
        if (*at == L'\\') {
            *at = 0;
            CreateDirectoryW(path, NULL);
            *at = L'\\';
        }
    }
    return CreateDirectoryW(path, NULL);
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return 2;
    wchar_t pattern[MAX_PATH];
    swprintf(pattern, MAX_PATH, L"%ls.new-*", argv[1]);
    wchar_t parent[MAX_PATH];
    wcscpy_s(parent, MAX_PATH, argv[1]);
    *wcsrchr(parent, L'\\') = 0;
    puts("watching");
    fflush(stdout);
    const ULONGLONG deadline = GetTickCount64() + 120000;
    WIN32_FIND_DATAW found;
    HANDLE search;
    while ((search = FindFirstFileW(pattern, &found)) == INVALID_HANDLE_VALUE) {
        if (GetTickCount64() > deadline)
            return 1;
    }
    FindClose(search);
    wchar_t target[MAX_PATH];
    swprintf(target, MAX_PATH, L"%ls\\%ls\\%ls", parent, found.cFileName, argv[2]);
    if (!make_folders(target))
        return 1;
    puts("blocked");
    fflush(stdout);
    return 0;
}
