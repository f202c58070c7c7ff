#pragma once

#include <QStringList>

namespace travaline {

// What the platform does before the UI starts (a debug console, COM on Windows), and the
// program's arguments as the start-up routine takes them: UTF-8, without the program path.
void preparePlatform();
void releasePlatform();
QStringList programArguments();

} // namespace travaline
