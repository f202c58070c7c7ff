#pragma once

#include <cstdint>
#include <string>

// The few operating-system services the simulator needs that Qt does not offer for the standard
// streams and foreign processes. One implementation file per platform.
namespace agentsim::platform {

// Binary standard streams (no newline translation) and no death by a closed pipe.
void prepareStandardStreams();

// Blocking read from standard input: bytes read, 0 at the end of the stream, -1 on error.
std::int64_t readStandardInput(char* buffer, std::int64_t capacity);

// Ends the reader's view of our standard output while keeping descriptor 1 valid, so nothing the
// process opens later can land on it.
void detachStandardOutput();

std::int64_t parentProcessId();

bool isProcessRunning(std::int64_t pid);

// When the process started, in the system's own units, so that a process id taken again by a
// newer process can be told apart. 0 when the process has ended (a zombie counts as ended) or
// the system does not say.
std::int64_t processStartTime(std::int64_t pid);

// Opens `utf8Path`, creating it if needed, and locks it exclusively, waiting up to `timeoutMs`
// for another process to let go. The system drops the lock with the process however it ends, so
// a killed holder never leaves a stale lock. A handle for releaseFileLock, or -1.
std::int64_t acquireFileLock(const std::string& utf8Path, std::int64_t timeoutMs);

void releaseFileLock(std::int64_t handle);

// Opens `utf8Path` for appending, creating it if needed: a C runtime file descriptor whose every
// write lands whole at the end of the file, even while other processes append to it, or -1.
int openForAppending(const std::string& utf8Path);

} // namespace agentsim::platform
