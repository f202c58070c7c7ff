#pragma once

#include "shell/platform.h"
#include "travaline_app_export.h"

#include <QGuiApplication>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace travaline {

// The notification-area icon with its context menu, behind QtPlatform's tray functions. Each
// desktop has its own form (qt_platform_tray_*.cpp, chosen by the build).
class QtTrayIcon {
public:
    struct Handlers {
        // A press of the primary button on the icon (Qt's Trigger).
        std::function<void()> pressed;
        // A row of the menu was chosen; its key.
        std::function<void(const QString&)> chosen;
    };

    virtual ~QtTrayIcon() = default;

    // Whether the desktop has a notification area to show an icon in.
    virtual bool isAvailable() const = 0;
    virtual bool show(const QString& iconFile) = 0;
    virtual void setTooltip(const QString& tooltip) = 0;
    // Replaces the menu's rows; the menu pops up by itself on the secondary button.
    virtual bool setMenu(const std::vector<TrayMenuItem>& items) = 0;
    virtual void hide() = 0;
};

std::unique_ptr<QtTrayIcon> makeQtTrayIcon(QtTrayIcon::Handlers handlers);

// The application object that this desktop's tray icon needs. Takes Qt's argc and argv, which
// must outlive it.
TRAVALINE_APP_EXPORT std::unique_ptr<QGuiApplication> makeTrayApplication(int& argc, char** argv);

} // namespace travaline
