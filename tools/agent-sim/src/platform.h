#pragma once

#include <cstdint>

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

} // namespace agentsim::platform
