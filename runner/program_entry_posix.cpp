/*
 * The platform steps are empty here, and the arguments come from argv, decoded from the local
 * 8-bit encoding.
 */
#include "program_entry.h"

namespace travaline {

void preparePlatform() {}
void releasePlatform() {}

QStringList programArguments(int argc, char* argv[]) {
    QStringList arguments;
    // Index 0 is the program path, so an argc of 0 or 1 gives an empty list.
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return arguments;
}

} // namespace travaline
