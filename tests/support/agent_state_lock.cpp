/*
 * Creates state.lock in the given folder if needed and holds an exclusive flock on it until
 * destruction, leaving fd at -1 if opening or locking fails.
 */
#include "agent_state_lock.h"

#include <QFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace travaline::testing {

AgentStateLock::AgentStateLock(const QString& home) {
    const QByteArray path = QFile::encodeName(home + QStringLiteral("/state.lock"));
    fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0 && ::flock(fd, LOCK_EX) != 0) {
        ::close(fd);
        fd = -1;
    }
}

AgentStateLock::~AgentStateLock() {
    if (fd >= 0)
        ::close(fd);
}

} // namespace travaline::testing
