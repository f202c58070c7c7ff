#pragma once

#include <QAccessibleInterface>

namespace travaline {

// Tells a screen reader that one state of an item changed, for the states Qt's own bridge to
// the platform passes over; `atspiState` is the state's AT-SPI name ("visited"). Does nothing
// where no such bridge runs.
void sendStateChangeTheBridgeDrops(QAccessibleInterface* access, const char* atspiState, bool on);

} // namespace travaline
