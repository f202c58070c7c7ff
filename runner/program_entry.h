#pragma once

#include <QStringList>

namespace travaline {

// What the platform does before the UI starts (a debug console, COM on Windows), and the
// program's arguments as the start-up routine takes them: UTF-8, without the program path.
// They come from argc and argv as main received them, which Qt never sees (Windows reads its
// own command line instead).
void preparePlatform();
void releasePlatform();
QStringList programArguments(int argc, char* argv[]);

} // namespace travaline
