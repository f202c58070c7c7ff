#pragma once

#include "travaline_app_export.h"

class QProcess;

namespace travaline {

class AgentStreams;

// How the agent's standard input and output are carried. The product uses pipes of its own
// where QProcess falls short; the tests also run the link over QProcess's own channels.
using AgentTransport = AgentStreams* (*)(QProcess* process);

// Pipes of our own: both streams on Unix, the output on Windows. The product's transport.
TRAVALINE_APP_EXPORT AgentStreams* attachPipeStreams(QProcess* process);
// QProcess's channels alone. Only the tests build it, into themselves.
AgentStreams* attachProcessStreams(QProcess* process);

// Agents launched from now on use `transport`, or the platform's when it is null. Returns the
// transport chosen before. Lets the agent-link tests run over each transport in one process.
TRAVALINE_APP_EXPORT AgentTransport useAgentTransport(AgentTransport transport);

} // namespace travaline
