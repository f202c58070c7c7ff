/*
 * Gives the Win32 tests their files: fresh folders, reading, writing and hashing, folder links and
 * timed waits. FreshFolder starts from ExecutableFolder, clears what an earlier run left and
 * creates the folder again. Links and clean-up try the Windows calls first and turn to Unix
 * programs when those do not do the job, which is the case under Wine. Most setup failures throw
 * through Check, while the link and wait functions report theirs as false.
 */
#include "test_files.h"

#include "win32/sha256_file.h"

#include <windows.h>
#include <winioctl.h>

#include <algorithm>
#include <iterator>
#include <stdexcept>
#include <thread>

namespace travaline::test_support {
namespace {

// Throws so that a failed setup step stops the caller instead of letting it go on with half-made
// files.
void Check(bool condition, const char* what) {
    if (!condition)
        throw std::runtime_error(what);
}

// The folder must end with a backslash, because the pattern and the entry names are appended
// directly. Failed deletions are not reported; FreshFolder finds out by looking whether the folder
// is still there.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW entry;
    const HANDLE search = FindFirstFileW((folder + L"*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = entry.cFileName;
            // Following these two entries would recurse into the same folder for ever or climb
            // into its parent.
            if (name == L"." || name == L"..")
                continue;
            // This test comes before the directory test because a junction carries both
            // attributes. RemoveDirectoryW takes away the link alone, while recursing would empty
            // the folder it leads to.
            if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
                RemoveDirectoryW((folder + name).c_str());
            } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveTree(folder + name + L"\\");
            } else {
                DeleteFileW((folder + name).c_str());
            }
        } while (FindNextFileW(search, &entry));
        // An open search keeps the folder in use, so it is closed before the folder itself is
        // removed.
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

// The mount-point form of a reparse buffer, as the file system takes it.
struct JunctionBuffer {
    DWORD tag = IO_REPARSE_TAG_MOUNT_POINT;
    // Counts the bytes after the first eight: the four offset and length fields, then the paths.
    WORD dataBytes = 0;
    WORD reserved = 0;
    WORD substituteOffset = 0;
    WORD substituteBytes = 0;
    WORD printOffset = 0;
    WORD printBytes = 0;
    wchar_t paths[2048] = {};
};
// The tag (4), dataBytes (2) and reserved (2), which dataBytes leaves out.
constexpr DWORD kJunctionHeaderBytes = 8;

// Creates an empty folder and turns it into a junction. For the target C:\t (4 characters) the
// substitute path has 8, so substituteBytes is 16, printOffset 18, printBytes 8 and dataBytes 8 +
// 16 + 8 + 4 = 36; with the header, 44 bytes are sent.
bool MakeJunction(const std::wstring& link, const std::wstring& target) {
    const std::wstring substitute = L"\\??\\" + target;
    JunctionBuffer buffer;
    // The 2 stands for the terminators of both strings. The array's 4096 bytes also keep each
    // length within a WORD.
    if (substitute.size() + target.size() + 2 > std::size(buffer.paths))
        return false;
    const auto substituteBytes = static_cast<WORD>(substitute.size() * sizeof(wchar_t));
    const auto printBytes = static_cast<WORD>(target.size() * sizeof(wchar_t));
    buffer.substituteBytes = substituteBytes;
    buffer.printOffset = static_cast<WORD>(substituteBytes + sizeof(wchar_t));
    buffer.printBytes = printBytes;
    std::copy(substitute.begin(), substitute.end(), buffer.paths);
    // Skipping one element leaves a zero from the initialised array as the terminator of the first
    // path.
    std::copy(target.begin(), target.end(), buffer.paths + substitute.size() + 1);
    buffer.dataBytes = static_cast<WORD>(8 + substituteBytes + printBytes + 2 * sizeof(wchar_t));

    // A mount point can only be set on an existing, empty folder. This also fails when the name is
    // already taken.
    if (!CreateDirectoryW(link.c_str(), nullptr))
        return false;
    // Backup semantics are required to open a folder at all, and the reparse flag opens the folder
    // itself rather than anything it leads to.
    const HANDLE folder =
        CreateFileW(link.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                    FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    DWORD returned = 0;
    const bool made =
        folder != INVALID_HANDLE_VALUE &&
        DeviceIoControl(folder, FSCTL_SET_REPARSE_POINT, &buffer,
                        kJunctionHeaderBytes + buffer.dataBytes, nullptr, 0, &returned, nullptr);
    if (folder != INVALID_HANDLE_VALUE)
        CloseHandle(folder);
    // Frees the name again; otherwise ln, tried next by LinkFolder, would put its link inside the
    // leftover folder.
    if (!made)
        RemoveDirectoryW(link.c_str());
    return made;
}

// Wine's own export that names the Unix file behind a Windows path; null outside Wine.
std::string UnixPath(const std::wstring& path) {
    using ToUnix = char*(__cdecl*)(const wchar_t*);
    const auto toUnix = reinterpret_cast<ToUnix>(reinterpret_cast<void (*)()>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
    if (toUnix == nullptr)
        return {};
    char* unixPath = toUnix(path.c_str());
    if (unixPath == nullptr)
        return {};
    std::string text = unixPath;
    // Wine allocates the text on the process heap and leaves it to the caller to free, which is
    // done once it is copied.
    HeapFree(GetProcessHeap(), 0, unixPath);
    return text;
}

// Wine starts Unix programs too: the way to make and remove the links its files see through.
bool RunUnixProgram(const wchar_t* program, std::wstring commandLine) {
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the function's own copy.
    if (!CreateProcessW(program, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        return false;
    }
    // Neither the wait's result nor the exit code is looked at: true means only that the program
    // was started.
    WaitForSingleObject(process.hProcess, 20000);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return true;
}

std::wstring Quoted(const std::string& unixPath) {
    return L"\"" + Wide(unixPath) + L"\"";
}

// The path a folder resolves to, links followed; empty when it cannot be opened.
std::wstring ResolvedFolder(const std::wstring& folder) {
    const HANDLE handle =
        CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    wchar_t path[MAX_PATH * 2];
    const DWORD length =
        GetFinalPathNameByHandleW(handle, path, MAX_PATH * 2, FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    // When the buffer is too small the call returns the size it needs, which fails the upper limit
    // and gives an empty path.
    return length > 0 && length < MAX_PATH * 2 ? std::wstring(path, length) : std::wstring();
}

// Wine does not wait for the Unix programs it starts, so each caller waits for the effect.
bool MakeUnixLink(const std::wstring& link, const std::wstring& target) {
    // The link must be given without a final backslash, since its name is whatever follows the
    // last one. Only the parent is translated to a Unix path, as the link need not exist yet.
    const std::size_t separator = link.find_last_of(L'\\');
    const std::string parent = UnixPath(link.substr(0, separator));
    const std::string unixTarget = UnixPath(target);
    if (parent.empty() || unixTarget.empty())
        return false;
    const std::wstring name = link.substr(separator + 1);
    // Each wide character is cut to one char, so the link's name has to be ASCII.
    const std::string unixLink = parent + "/" + std::string(name.begin(), name.end());
    const std::wstring resolvedTarget = ResolvedFolder(target);
    // With -n, ln replaces an existing link to a folder instead of creating a new link inside that
    // folder. The link counts as made once it resolves to the same path as the target.
    return RunUnixProgram(L"Z:\\bin\\ln",
                          L"ln -sfn " + Quoted(unixTarget) + L" " + Quoted(unixLink)) &&
           WaitUntil([&] { return ResolvedFolder(link) == resolvedTarget; },
                     std::chrono::seconds(20));
}

// A folder holding a Unix link cannot be emptied through Wine, which sees the link as a plain
// folder it cannot remove.
void RemoveUnixTree(const std::wstring& folder) {
    const std::string unixFolder = UnixPath(folder);
    // rm deletes links without following them, so linked folders keep their contents. A timeout is
    // not reported here; creating the folder afterwards fails instead.
    if (!unixFolder.empty() && RunUnixProgram(L"Z:\\bin\\rm", L"rm -rf " + Quoted(unixFolder))) {
        WaitUntil([&] { return GetFileAttributesW(folder.c_str()) == INVALID_FILE_ATTRIBUTES; },
                  std::chrono::seconds(20));
    }
}

} // namespace

std::wstring ExecutableFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    // A path that does not fit comes back cut, with length equal to MAX_PATH, and is refused.
    Check(length > 0 && length < MAX_PATH, "executable path");
    std::wstring folder(path, length);
    return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

std::wstring FreshFolder(const std::wstring& name) {
    const std::wstring root = ExecutableFolder() + L"work\\";
    // The result is ignored because the folder usually exists from an earlier test.
    CreateDirectoryW(root.c_str(), nullptr);
    std::wstring folder = root + name + L"\\";
    RemoveTree(folder);
    // A folder that is still there holds something RemoveTree could not delete, such as a Unix
    // link.
    if (GetFileAttributesW(folder.c_str()) != INVALID_FILE_ATTRIBUTES)
        RemoveUnixTree(folder);
    Check(CreateDirectoryW(folder.c_str(), nullptr) != 0, "create test folder");
    return folder;
}

// The first conversion call counts the UTF-16 units and the second fills them in. No terminator is
// counted, because the length is passed explicitly. Empty text returns early, as the call treats a
// length of zero as an error.
std::wstring Wide(const std::string& utf8) {
    if (utf8.empty())
        return {};
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

void WriteFileBytes(const std::wstring& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "create file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Pieces of at most 16 MiB keep the size within a DWORD.
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1 << 24));
        DWORD written = 0;
        // Stopping on zero bytes written prevents an endless loop; the size check below then
        // reports the short write.
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written == 0)
            break;
        done += written;
    }
    CloseHandle(file);
    // Checked after closing, so that the exception does not leave the handle open.
    Check(done == bytes.size(), "write file");
}

std::string ReadFileBytes(const std::wstring& path) {
    // Write sharing lets a file be read while its writer still has it open. A file that cannot be
    // opened reads as empty, which lets a log that does not exist yet count as no calls.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    std::string bytes;
    char block[65536];
    DWORD read = 0;
    while (ReadFile(file, block, sizeof block, &read, nullptr) && read > 0)
        bytes.append(block, read);
    CloseHandle(file);
    return bytes;
}

void AppendByte(const std::wstring& path, char byte) {
    // With append access and no general write access, the byte lands at the end without moving the
    // pointer.
    const HANDLE file = CreateFileW(path.c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "open file to append");
    DWORD written = 0;
    WriteFile(file, &byte, 1, &written, nullptr);
    CloseHandle(file);
    Check(written == 1, "append byte");
}

void CopyOver(const std::wstring& from, const std::wstring& to) {
    Check(CopyFileW(from.c_str(), to.c_str(), FALSE) != 0, "copy file");
}

std::int64_t FileSize(const std::wstring& path) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    Check(GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) != 0, "file size");
    // Joins the two 32-bit halves: high 1 and low 5 give 4294967301.
    return (static_cast<std::int64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::string FileSha256(const std::wstring& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(file != INVALID_HANDLE_VALUE, "open file to hash");
    std::string digest = Sha256FileHex(file);
    CloseHandle(file);
    return digest;
}

bool CanOpenForWriting(const std::wstring& path) {
    // Sharing must agree both ways: the open fails if a holder denies writing, and also if a
    // holder has write access itself, since only reading is shared here. OPEN_EXISTING leaves the
    // content untouched, and a missing file gives false as well.
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

bool LinkFolder(const std::wstring& link, const std::wstring& target) {
    const DWORD existing = GetFileAttributesW(link.c_str());
    // An old junction is removed first because MakeJunction needs a free name. A Unix link shows
    // no reparse attribute under Wine, so it stays, MakeJunction fails on the taken name, and ln
    // replaces it.
    if (existing != INVALID_FILE_ATTRIBUTES && (existing & FILE_ATTRIBUTE_REPARSE_POINT))
        RemoveDirectoryW(link.c_str());
    if (!MakeJunction(link, target) && !MakeUnixLink(link, target))
        return false;
    const DWORD attributes = GetFileAttributesW(link.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool WaitForFile(const std::wstring& path, std::chrono::milliseconds timeout) {
    return WaitUntil([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                     timeout);
}

// The condition is tried before the clock, so one that already holds succeeds even with a zero
// timeout. It is polled about every 20 ms, and a slow condition can run past the deadline.
bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace travaline::test_support
