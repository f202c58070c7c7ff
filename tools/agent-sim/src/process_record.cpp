/*
 * Looks up the stored id first and compares start times second; an entry with no start time, or 0,
 * passes on the id alone.
 */
#include "process_record.h"

#include "platform.h"

namespace agentsim {

bool recordedProcessRunning(const Json& entry, const char* pidKey, const char* startedKey) {
    const std::int64_t pid = integerOr(entry, pidKey, 0);
    if (!platform::isProcessRunning(pid)) {
        return false;
    }
    const std::int64_t started = integerOr(entry, startedKey, 0);
    return started == 0 || platform::processStartTime(pid) == started;
}

} // namespace agentsim
