// A program that carries travaline_windows' resources and does nothing, so tests can read the
// compiled icon, manifest and version resource back.

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
    return 0;
}
