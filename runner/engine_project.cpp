/*
 * Builds the engine's paths from a folder under the program's own, in native separators and
 * without checking that they exist.
 */
#include "engine_project.h"

#include <QDir>

namespace travaline {

EngineProject EngineProject::fromFolder(const QString& programFolder, const QString& folder) {
    // An absolute folder would be used as it is, because filePath() does not prepend to absolute
    // paths.
    const QDir base(QDir(programFolder).filePath(folder));
    return EngineProject{QDir::toNativeSeparators(base.filePath(QStringLiteral("assets"))),
                         QDir::toNativeSeparators(base.filePath(QStringLiteral("icudtl.dat"))),
                         QDir::toNativeSeparators(base.filePath(QStringLiteral("app.so"))),
                         {}};
}

} // namespace travaline
