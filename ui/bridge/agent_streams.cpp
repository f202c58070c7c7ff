/*
 * Chooses the transport when streams are attached: the one set by useAgentTransport, else the
 * platform's own. Setting null restores the platform's choice, and the returned previous value
 * lets a caller put it back.
 */
#include "bridge/agent_streams.h"

#include "bridge/agent_transport.h"

#include <utility>

namespace travaline {

namespace {

AgentTransport chosenTransport = nullptr;

AgentTransport platformTransport() {
#ifdef Q_OS_WIN
    return attachProcessStreams;
#else
    return attachPipeStreams;
#endif
}

} // namespace

AgentStreams* AgentStreams::attach(QProcess* process) {
    return (chosenTransport ? chosenTransport : platformTransport())(process);
}

AgentTransport useAgentTransport(AgentTransport transport) {
    return std::exchange(chosenTransport, transport);
}

} // namespace travaline
