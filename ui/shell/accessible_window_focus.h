#pragma once

class QAccessibleEvent;

namespace travaline {

// Has a screen reader hear a window that opens or comes back first, then the control with the
// focus, as it hears any other program. Qt moves the focus into a window before it tells the
// reader that the window is active; a reader then takes the control for the first thing said
// in the window and never names the window. The control's Focus event waits here until the
// window is active, and goes out then. Installed once, by registerAccessibleExtras.
void followWindowActivation();

// Whether this Focus event is for a window that is not active yet, and so waits for it.
bool focusWaitsForItsWindow(const QAccessibleEvent* event);

} // namespace travaline
