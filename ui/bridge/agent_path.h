#pragma once

#include <QString>

namespace travaline {

// The agent's file name, installed beside the client.
inline constexpr const char* kAgentFileName = "Travaline.Agent.exe";

// The folder of the running executable (fully resolved), the platform's separator, then the
// agent's file name. Needs a QCoreApplication.
QString agentPath();

} // namespace travaline
