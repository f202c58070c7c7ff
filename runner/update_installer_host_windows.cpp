#include "update_installer_host.h"

#include "channel_value_from_variant.h"
#include "win32/update_installer.h"
#include "win32/window_handle.h"
#include "win32/window_message_route.h"

#include <QWindow>

namespace travaline {

// The Win32 installer for the program's window, first on the window's message route, so its
// private messages are taken before Qt sees them.
struct UpdateInstallerHost::Platform {
    Platform(HWND window, Notify notify)
        : window(window), route(WindowMessageRoute::For(window)),
          installer(window, std::move(notify)) {
        if (route)
            route->SetInstaller([this](UINT message, WPARAM wParam) {
                return installer.HandleUpdateMessage(message, wParam);
            });
    }
    ~Platform() {
        // The route goes with its window, which may be destroyed already.
        if (route && WindowMessageRoute::Find(window) == route)
            route->SetInstaller({});
    }

    HWND window;
    WindowMessageRoute* route;
    UpdateInstaller installer;
};

UpdateInstallerHost::UpdateInstallerHost(QWindow& ownerWindow, Notify notify)
    : platform(std::make_unique<Platform>(WindowHandle(ownerWindow.winId()), std::move(notify))) {}

UpdateInstallerHost::~UpdateInstallerHost() = default;

bool UpdateInstallerHost::start(const QVariant& argument) {
    return platform->installer.Start(channelValueFromVariant(argument));
}

} // namespace travaline
