#include "update_installer_host.h"

#include "channel_value_from_variant.h"
#include "win32/update_installer.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWindow>

namespace travaline {

// The Win32 installer for the program's window. Its private messages are taken off the
// message queue before Qt sees them, as the window procedure would.
struct UpdateInstallerHost::Platform : QAbstractNativeEventFilter {
    Platform(QWindow& window, Notify notify)
        : installer(reinterpret_cast<HWND>(window.winId()), std::move(notify)) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Platform() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (!installer.HandleUpdateMessage(msg->message, msg->wParam)) return false;
        *result = 0;
        return true;
    }

    UpdateInstaller installer;
};

UpdateInstallerHost::UpdateInstallerHost(QWindow& ownerWindow, Notify notify)
    : platform(std::make_unique<Platform>(ownerWindow, std::move(notify))) {}

UpdateInstallerHost::~UpdateInstallerHost() = default;

bool UpdateInstallerHost::start(const QVariant& argument) {
    return platform->installer.Start(channelValueFromVariant(argument));
}

} // namespace travaline
