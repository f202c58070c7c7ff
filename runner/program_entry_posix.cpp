#include "program_entry.h"

#include <QCoreApplication>

namespace travaline {

void preparePlatform() {}
void releasePlatform() {}

QStringList programArguments() {
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) arguments.removeFirst();
    return arguments;
}

} // namespace travaline
