#include "update_installer_host.h"

namespace travaline {

// Without the update framework there is nothing to run: every request is refused.
struct UpdateInstallerHost::Platform {};

UpdateInstallerHost::UpdateInstallerHost(QWindow&, Notify) {}
UpdateInstallerHost::~UpdateInstallerHost() = default;

bool UpdateInstallerHost::start(const QVariant&) {
    return false;
}

} // namespace travaline
