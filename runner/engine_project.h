#pragma once

#include <QString>
#include <QStringList>

namespace travaline {

// What the UI engine needs to start, built from the folder beside the program that holds
// its files. Qt Quick reads the asset folder and the arguments; it needs no ICU data file, and
// the UI library is linked rather than loaded, so those two paths are kept only for parity
// with the layout of the installed files.
struct EngineProject {
    QString assetFolder;
    QString icuDataPath;
    QString libraryPath;
    QStringList entrypointArguments;

    // Paths are resolved against the program's own folder, not the working directory, which
    // is the browser's when a sign-in link starts the program.
    static EngineProject fromFolder(const QString& programFolder, const QString& folder);
};

} // namespace travaline
