/* Runs a program and every process it starts to their end, and reports how the last of them
 * ended: run_tree <milliseconds> <program> [arguments...]. An uninstaller hands its work to a
 * copy of itself in the temporary folder and returns at once; this waits for that copy too.
 * Prints "exit <code>" of the last process to end and exits with that code, or prints
 * "timeout" and exits 124 when any still runs after the given milliseconds (they are left
 * running). */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <wchar.h>

#define MAX_PROCESSES 64

int wmain(int argc, wchar_t** argv) {
    if (argc < 3)
        return 2;
    const DWORD limit = (DWORD)_wtoi(argv[1]);
    /* The program quoted, as a path with spaces needs; the arguments as given. */
    wchar_t command[8192] = L"\"";
    wcscat_s(command, 8192, argv[2]);
    wcscat_s(command, 8192, L"\"");
    for (int i = 3; i < argc; ++i) {
        wcscat_s(command, 8192, L" ");
        wcscat_s(command, 8192, argv[i]);
    }
    /* Every process started from the program joins its job, and the job's port announces each
     * one as it starts, before it can end; its handle, opened then, keeps its exit code. */
    HANDLE job = CreateJobObjectW(NULL, NULL);
    HANDLE port = CreateIoCompletionPort(INVALID_HANDLE_VALUE, NULL, 0, 1);
    JOBOBJECT_ASSOCIATE_COMPLETION_PORT association = {job, port};
    if (!job || !port ||
        !SetInformationJobObject(job, JobObjectAssociateCompletionPortInformation, &association,
                                 sizeof association)) {
        fprintf(stderr, "run_tree: no job object (%lu)\n", GetLastError());
        return 2;
    }
    STARTUPINFOW startup = {sizeof startup};
    PROCESS_INFORMATION started;
    if (!CreateProcessW(NULL, command, NULL, NULL, FALSE, CREATE_SUSPENDED, NULL, NULL, &startup,
                        &started)) {
        fprintf(stderr, "run_tree: cannot start %ls (%lu)\n", argv[2], GetLastError());
        return 2;
    }
    AssignProcessToJobObject(job, started.hProcess);
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);

    HANDLE processes[MAX_PROCESSES] = {started.hProcess};
    DWORD ids[MAX_PROCESSES] = {started.dwProcessId};
    int count = 1;
    DWORD lastId = started.dwProcessId;
    const ULONGLONG deadline = GetTickCount64() + limit;
    for (;;) {
        const ULONGLONG now = GetTickCount64();
        DWORD message = 0;
        ULONG_PTR key = 0;
        LPOVERLAPPED detail = NULL;
        if (now >= deadline ||
            !GetQueuedCompletionStatus(port, &message, &key, &detail, (DWORD)(deadline - now))) {
            puts("timeout");
            return 124;
        }
        const DWORD id = (DWORD)(ULONG_PTR)detail;
        if (message == JOB_OBJECT_MSG_NEW_PROCESS && id != started.dwProcessId &&
            count < MAX_PROCESSES) {
            processes[count] = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_LIMITED_INFORMATION,
                                           FALSE, id);
            ids[count++] = id;
        } else if (message == JOB_OBJECT_MSG_EXIT_PROCESS ||
                   message == JOB_OBJECT_MSG_ABNORMAL_EXIT_PROCESS) {
            lastId = id;
        } else if (message == JOB_OBJECT_MSG_ACTIVE_PROCESS_ZERO) {
            break;
        }
    }
    DWORD code = 259;
    for (int i = 0; i < count; ++i)
        if (ids[i] == lastId && processes[i])
            GetExitCodeProcess(processes[i], &code);
    printf("exit %lu\n", code);
    return (int)code;
}
