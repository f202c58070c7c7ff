/* Takes a path and holds it, as another program that writes a file of the same name would:
 * squat_path <path> <milliseconds> [<delay milliseconds>]. Prints "watching", then waits for
 * the path to disappear (or, with a delay, waits that long), creates a file there at once,
 * shared with nobody, and holds it for the given milliseconds; the file goes when it lets go.
 * Exits 1 when the path never became free. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

int wmain(int argc, wchar_t** argv) {
    if (argc != 3 && argc != 4)
        return 2;
    const DWORD hold = (DWORD)_wtoi(argv[2]);
    puts("watching");
    fflush(stdout);
    if (argc == 4)
        Sleep((DWORD)_wtoi(argv[3]));
    const ULONGLONG deadline = GetTickCount64() + 120000;
    while (GetFileAttributesW(argv[1]) != INVALID_FILE_ATTRIBUTES) {
        if (GetTickCount64() > deadline)
            return 1;
    }
    HANDLE file = CreateFileW(argv[1], GENERIC_WRITE, 0, NULL, CREATE_NEW,
                              FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    puts("squatting");
    fflush(stdout);
    Sleep(hold);
    CloseHandle(file);
    return 0;
}
