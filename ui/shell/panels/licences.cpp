#include "shell/panels/licences.h"

#include <QFile>

namespace travaline {

namespace {

QString readResource(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

} // namespace

std::vector<Licence> builtInLicences() {
    // One line per component: the file name of its licence text, a tab, the component's name.
    const QString folder = QStringLiteral(":/travaline/licences/");
    std::vector<Licence> licences;
    const QString index = readResource(folder + QStringLiteral("index.txt"));
    for (const QString& line : index.split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype tab = line.indexOf(u'\t');
        if (tab <= 0)
            continue;
        licences.push_back({line.mid(tab + 1), readResource(folder + line.left(tab))});
    }
    return licences;
}

} // namespace travaline
