// Looks at and pokes the client's windows from another Windows process, as the desktop would,
// for tests/windows/handover-and-tray-under-wine. One command a run; prints one JSON line.
//
//   window_probe state TITLE [PID]     {"found","visible","iconic","foreground","capture","pid"},
//                                      capture: a window of its thread holds the mouse
//   window_probe close TITLE [PID]     the close button: WM_SYSCOMMAND SC_CLOSE, as the title
//                                      bar sends it
//   window_probe list TITLE            {"windows":[{"pid","visible"}, ...]}, every top-level
//                                      window with that title
// With a PID, only the window of that process; without, the first one found.
//   window_probe forget-tray-icon PID  removes the tray icon of process PID from the
//                                      notification area, as a taskbar that restarts loses it
//   window_probe taskbar-created       broadcasts the TaskbarCreated message, as a taskbar
//                                      that has started broadcasts it
//   window_probe menu PID              {"shown","width","height"}: a popup menu of process PID
//                                      is up (Windows' menu window class, "#32768"), its size
// Exits 0 when the command was carried out, 1 when not, 2 on a wrong command line.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

struct Found {
    const wchar_t* title = nullptr;
    DWORD process = 0;
    HWND window = nullptr;
};

DWORD ProcessArgument(int argc, wchar_t* argv[], int index) {
    return argc > index ? std::wcstoul(argv[index], nullptr, 10) : 0;
}

BOOL CALLBACK Match(HWND window, LPARAM context) {
    // EnumWindows carries the search as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto& found = *reinterpret_cast<Found*>(context);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::wcscmp(title, found.title) != 0 || (found.process != 0 && process != found.process))
        return TRUE;
    found.window = window;
    found.process = process;
    return FALSE;
}

// The top-level window with this title (of this process, when one is given), or null.
Found FindTopLevel(const wchar_t* title, DWORD process = 0) {
    Found found;
    found.title = title;
    found.process = process;
    EnumWindows(&Match, reinterpret_cast<LPARAM>(&found));
    return found;
}

// Whether a window of the thread that owns this one has the mouse captured.
bool ThreadHoldsCapture(HWND window) {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    const DWORD thread = GetWindowThreadProcessId(window, nullptr);
    return GetGUIThreadInfo(thread, &info) && info.hwndCapture != nullptr;
}

int State(const wchar_t* title, DWORD process) {
    const Found found = FindTopLevel(title, process);
    const auto flag = [](bool value) { return value ? "true" : "false"; };
    std::printf("{\"found\":%s,\"visible\":%s,\"iconic\":%s,\"foreground\":%s,"
                "\"capture\":%s,\"pid\":%lu}\n",
                flag(found.window != nullptr), flag(found.window && IsWindowVisible(found.window)),
                flag(found.window && IsIconic(found.window)),
                flag(found.window && GetForegroundWindow() == found.window),
                flag(found.window && ThreadHoldsCapture(found.window)),
                static_cast<unsigned long>(found.process));
    return found.window ? 0 : 1;
}

struct Listing {
    const wchar_t* title = nullptr;
    std::string json;
};

BOOL CALLBACK List(HWND window, LPARAM context) {
    // EnumWindows carries the listing as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto& listing = *reinterpret_cast<Listing*>(context);
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    if (std::wcscmp(title, listing.title) != 0)
        return TRUE;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char entry[80];
    std::snprintf(entry, sizeof entry, R"(%s{"pid":%lu,"visible":%s})",
                  listing.json.empty() ? "" : ",", static_cast<unsigned long>(process),
                  IsWindowVisible(window) ? "true" : "false");
    listing.json += entry;
    return TRUE;
}

int ListWindows(const wchar_t* title) {
    Listing listing;
    listing.title = title;
    EnumWindows(&List, reinterpret_cast<LPARAM>(&listing));
    std::printf("{\"windows\":[%s]}\n", listing.json.c_str());
    return 0;
}

// What a button of the title bar sends.
int SystemCommand(const wchar_t* title, DWORD process, WPARAM command) {
    const Found found = FindTopLevel(title, process);
    const bool posted =
        found.window && PostMessageW(found.window, WM_SYSCOMMAND, command, 0) != FALSE;
    std::printf("{\"posted\":%s}\n", posted ? "true" : "false");
    return posted ? 0 : 1;
}

// Qt keeps its tray icon on a hidden top-level window of this name, with the icon's id 0.
int ForgetTrayIcon(const wchar_t* pid) {
    const DWORD process = std::wcstoul(pid, nullptr, 10);
    const Found found = FindTopLevel(L"QTrayIconMessageWindow", process);
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = found.window;
    icon.uID = 0;
    const bool removed = found.window && Shell_NotifyIconW(NIM_DELETE, &icon) != FALSE;
    std::printf("{\"removed\":%s}\n", removed ? "true" : "false");
    return removed ? 0 : 1;
}

int TaskbarCreated() {
    const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
    const bool posted = message != 0 && PostMessageW(HWND_BROADCAST, message, 0, 0) != FALSE;
    std::printf("{\"posted\":%s}\n", posted ? "true" : "false");
    return posted ? 0 : 1;
}

struct MenuSearch {
    DWORD process = 0;
    HWND window = nullptr;
};

BOOL CALLBACK MatchMenu(HWND window, LPARAM context) {
    // EnumWindows carries the search as an integer.
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    auto& search = *reinterpret_cast<MenuSearch*>(context);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (std::wcscmp(name, L"#32768") != 0 || process != search.process || !IsWindowVisible(window))
        return TRUE;
    search.window = window;
    return FALSE;
}

// Windows draws every popup menu in a top-level window of its own, of the class "#32768",
// which belongs to the thread that tracks the menu.
int Menu(const wchar_t* pid) {
    MenuSearch search;
    search.process = std::wcstoul(pid, nullptr, 10);
    EnumWindows(&MatchMenu, reinterpret_cast<LPARAM>(&search));
    RECT frame = {};
    if (search.window)
        GetWindowRect(search.window, &frame);
    std::printf("{\"shown\":%s,\"width\":%ld,\"height\":%ld}\n", search.window ? "true" : "false",
                frame.right - frame.left, frame.bottom - frame.top);
    return search.window ? 0 : 1;
}

} // namespace

int wmain(int argc, wchar_t* argv[]) {
    const std::wstring command = argc > 1 ? argv[1] : L"";
    int status = 2;
    if (command == L"state" && (argc == 3 || argc == 4))
        status = State(argv[2], ProcessArgument(argc, argv, 3));
    else if (command == L"close" && (argc == 3 || argc == 4))
        status = SystemCommand(argv[2], ProcessArgument(argc, argv, 3), SC_CLOSE);
    else if (command == L"list" && argc == 3)
        status = ListWindows(argv[2]);
    else if (command == L"forget-tray-icon" && argc == 3)
        status = ForgetTrayIcon(argv[2]);
    else if (command == L"taskbar-created" && argc == 2)
        status = TaskbarCreated();
    else if (command == L"menu" && argc == 3)
        status = Menu(argv[2]);
    else
        std::fputs("usage: window_probe state|close TITLE [PID] | list TITLE | "
                   "forget-tray-icon PID | taskbar-created | menu PID\n",
                   stderr);
    std::fflush(stdout);
    return status;
}
