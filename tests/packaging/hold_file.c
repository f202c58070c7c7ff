/* Holds one file or folder open for reading for the given milliseconds, shared for reading only
 * as an editor or a scanner holds a file, or with "shared" as a console working in a folder
 * holds it (others may still write, rename and delete in it):
 * hold_file <path> <milliseconds> [shared]. Prints "held" once it does. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && !(argc == 4 && wcscmp(argv[3], L"shared") == 0))
        return 2;
    const DWORD sharing =
        argc == 4 ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : FILE_SHARE_READ;
    HANDLE file = CreateFileW(argv[1], GENERIC_READ, sharing, NULL, OPEN_EXISTING,
                              FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    puts("held");
    fflush(stdout);
    Sleep((DWORD)_wtoi(argv[2]));
    CloseHandle(file);
    return 0;
}
