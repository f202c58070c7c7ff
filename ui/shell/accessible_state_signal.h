#pragma once

#include <QAccessibleInterface>

namespace travaline {

// Tells a screen reader that one state of an item changed, for the states Qt's own bridge to
// the platform passes over; `atspiState` is the state's AT-SPI name ("visited"). Does nothing
// where no such bridge runs.
void sendStateChangeTheBridgeDrops(QAccessibleInterface* access, const char* atspiState, bool on);

// Tells a screen reader an item's new name or description in place of the platform bridge,
// where the bridge sends something else with it (Qt 6.4's AT-SPI bridge sends the item's path
// as the new text, which a reader cannot speak). Answers whether it was sent, so that the
// bridge's own event is left out; false where the bridge sends the text itself.
bool sendTextChangeInPlaceOfTheBridge(QAccessibleInterface* access, QAccessible::Text kind);

} // namespace travaline
