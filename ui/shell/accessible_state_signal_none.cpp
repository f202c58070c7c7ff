#include "shell/accessible_state_signal.h"

namespace travaline {

// This platform's bridge has no state for what the views mark beyond Qt's own states.
void sendStateChangeTheBridgeDrops(QAccessibleInterface*, const char*, bool) {}

// Here the bridge carries the new text itself.
bool sendTextChangeInPlaceOfTheBridge(QAccessibleInterface*, QAccessible::Text) {
    return false;
}

} // namespace travaline
