/* Tells every top-level window that the system's light or dark app theme changed, as Windows
   does when the user switches it in Settings: WM_SETTINGCHANGE with "ImmersiveColorSet". */
#include <windows.h>

int main(void) {
    DWORD_PTR result = 0;
    return SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, (LPARAM)L"ImmersiveColorSet",
                               SMTO_ABORTIFHUNG, 5000, &result)
               ? 0
               : 1;
}
