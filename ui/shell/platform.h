#pragma once

#include <QSize>
#include <QString>
#include <QUrl>

#include <functional>
#include <vector>

namespace travaline {

// Receives the events of the client's top-level window.
class WindowListener {
public:
    virtual ~WindowListener() = default;
    // The user pressed the window's close button while closing is intercepted.
    virtual void onWindowClose() = 0;
};

// Receives the events of the notification-area icon. The context menu itself is popped up
// by the platform on a right-button press.
class TrayListener {
public:
    virtual ~TrayListener() = default;
    virtual void onTrayIconMouseDown() = 0;
    virtual void onTrayMenuItemClick(const QString& key) = 0;
};

// One row of the tray's context menu; a row without a key is a separator.
struct TrayMenuItem {
    QString key;
    QString label;

    bool isSeparator() const { return key.isEmpty(); }
    friend bool operator==(const TrayMenuItem&, const TrayMenuItem&) = default;
};

// Everything the shell asks of the desktop: its window, the notification area, the browser,
// the clipboard, the system's light or dark setting and the end of the process. Operations
// that can fail report it as false; the shell decides what a failure means.
class Platform {
public:
    virtual ~Platform() = default;

    // Runs once, after the window has drawn its first frame.
    virtual void afterFirstFrame(std::function<void()> callback) = 0;

    // Window manager.
    virtual bool initialiseWindow() = 0;
    virtual bool setWindowTitle(const QString& title) = 0;
    virtual bool setWindowMinimumSize(QSize size) = 0;
    virtual bool setWindowSize(QSize size) = 0;
    virtual bool centreWindow() = 0;
    virtual bool setWindowListener(WindowListener* listener) = 0;
    // While on, the close button only reports onWindowClose. While off, closing the window
    // ends the process with exit code 0, so the client never lingers with no way back.
    virtual bool setCloseIntercepted(bool intercepted) = 0;
    virtual bool isWindowMinimised() const = 0;
    virtual bool restoreWindow() = 0;
    virtual bool showWindow() = 0;
    virtual bool focusWindow() = 0;
    virtual bool hideWindow() = 0;

    // Notification area. setTrayIcon fails when the desktop has no notification area or the
    // icon file cannot be read.
    virtual bool setTrayListener(TrayListener* listener) = 0;
    virtual bool setTrayIcon(const QString& iconFile) = 0;
    virtual bool setTrayTooltip(const QString& tooltip) = 0;
    virtual bool setTrayMenu(const std::vector<TrayMenuItem>& items) = 0;
    virtual void removeTrayIcon() = 0;

    virtual bool openUrl(const QUrl& url) = 0;
    virtual bool setClipboardText(const QString& text) = 0;

    // Whether the desktop asks applications for dark colours, and a hook for its changes.
    virtual bool systemPrefersDark() const = 0;
    virtual void onSystemThemeChange(std::function<void()> callback) = 0;

    // Ends the process with this exit code. Never stops the agent.
    virtual void exitProcess(int code) = 0;
};

} // namespace travaline
