#pragma once

#include "travaline_app_export.h"

class QProcess;

namespace travaline {

class AgentStreams;

// How the agent's standard input and output are carried. The product uses its platform's:
// pipes of our own on Unix, QProcess's own channels on Windows.
using AgentTransport = AgentStreams* (*)(QProcess* process);

// Pipes of our own (Unix only).
TRAVALINE_APP_EXPORT AgentStreams* attachPipeStreams(QProcess* process);
// QProcess's channels. Windows ships it; on Unix only the tests build it.
TRAVALINE_APP_EXPORT AgentStreams* attachProcessStreams(QProcess* process);

// Agents launched from now on use `transport`, or the platform's when it is null. Returns the
// transport chosen before. Lets the agent-link tests run over each transport in one process.
TRAVALINE_APP_EXPORT AgentTransport useAgentTransport(AgentTransport transport);

} // namespace travaline
