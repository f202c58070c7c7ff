/*
 * Picks the transport for each new agent's streams: the chosen one, or attachPipeStreams while
 * none is set.
 */
#include "bridge/agent_streams.h"

#include "bridge/agent_transport.h"

#include <utility>

namespace travaline {

namespace {

AgentTransport chosenTransport = nullptr;

} // namespace

AgentStreams* AgentStreams::attach(QProcess* process) {
    return (chosenTransport ? chosenTransport : attachPipeStreams)(process);
}

AgentTransport useAgentTransport(AgentTransport transport) {
    // A null result means the default was in use; passing it back restores that.
    return std::exchange(chosenTransport, transport);
}

} // namespace travaline
