/*
 * Finds the agent beside the client's real executable, even when the client was started through a
 * symbolic link.
 */
#include "bridge/agent_path.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace travaline {

QString agentPath() {
    const QString folder = QFileInfo(QCoreApplication::applicationFilePath()).canonicalPath();
    return QDir::toNativeSeparators(folder + QLatin1Char('/') + QLatin1String(kAgentFileName));
}

} // namespace travaline
