/* Makes the setup program's write of one file fail, as a full disk would: block_write <install
 * folder> <entry>. Prints "watching", waits for a new staging folder beside the install folder
 * (a "<install folder>.new..." that was not there when it started), then at once puts a folder
 * where the file <entry> is to be written, so that opening it for writing is refused. Prints
 * "blocked" once it has. */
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

#define MAX_SEEN 16

/* Whether a folder of that name matches the pattern and is not among the seen ones. */
static BOOL find_new(const wchar_t* pattern, wchar_t seen[][MAX_PATH], int count,
                     WIN32_FIND_DATAW* found) {
    HANDLE search = FindFirstFileW(pattern, found);
    if (search == INVALID_HANDLE_VALUE)
        return FALSE;
    do {
        BOOL known = FALSE;
        for (int i = 0; i < count; ++i)
            known = known || lstrcmpiW(seen[i], found->cFileName) == 0;
        if (!known) {
            FindClose(search);
            return TRUE;
        }
    } while (FindNextFileW(search, found));
    FindClose(search);
    return FALSE;
}

int wmain(int argc, wchar_t** argv) {
    if (argc != 3)
        return 2;
    wchar_t pattern[MAX_PATH];
    swprintf(pattern, MAX_PATH, L"%ls.new*", argv[1]);
    wchar_t parent[MAX_PATH];
    wcscpy_s(parent, MAX_PATH, argv[1]);
    *wcsrchr(parent, L'\\') = 0;
    static wchar_t seen[MAX_SEEN][MAX_PATH];
    int count = 0;
    WIN32_FIND_DATAW found;
    while (count < MAX_SEEN && find_new(pattern, seen, count, &found))
        wcscpy_s(seen[count++], MAX_PATH, found.cFileName);
    puts("watching");
    fflush(stdout);
    const ULONGLONG deadline = GetTickCount64() + 120000;
    while (!find_new(pattern, seen, count, &found)) {
        if (GetTickCount64() > deadline)
            return 1;
    }
    wchar_t target[MAX_PATH];
    swprintf(target, MAX_PATH, L"%ls\\%ls\\%ls", parent, found.cFileName, argv[2]);
    if (!make_folders(target))
        return 1;
    puts("blocked");
    fflush(stdout);
    return 0;
}
