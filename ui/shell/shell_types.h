#pragma once

namespace travaline {

class AppFrame;

// Makes the shell's C++ types known to QML under "import Travaline", with the frame and its
// theme in force as the singletons `Frame` and `Theme`, which popups reach as well as the
// views. Call once, before the first view is loaded.
void registerShellTypes(AppFrame& frame);

} // namespace travaline
