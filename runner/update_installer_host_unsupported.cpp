#include "update_installer_host.h"

namespace travaline {

// Without the update framework there is nothing to run: every request is refused.
struct UpdateInstallerHost::Platform {};

// The signature is the one the Windows build needs, which keeps the callback.
// NOLINTNEXTLINE(performance-unnecessary-value-param)
UpdateInstallerHost::UpdateInstallerHost(QWindow&, Notify) {}
UpdateInstallerHost::~UpdateInstallerHost() = default;

bool UpdateInstallerHost::start(const QVariant&) {
    return false;
}

} // namespace travaline
