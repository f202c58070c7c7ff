#pragma once

#include "shell/platform.h"
#include "travaline_app_export.h"

#include <QObject>

#include <memory>

class QQuickWindow;

namespace travaline {

class QtTrayIcon;

// The platform as Qt offers it: the runner's Qt Quick window, the desktop's tray icon and menu
// as Qt gives them (QtTrayIcon), QDesktopServices and the application clipboard.
class TRAVALINE_APP_EXPORT QtPlatform : public QObject, public Platform {
    Q_OBJECT

public:
    explicit QtPlatform(QQuickWindow& window, QObject* parent = nullptr);
    // Defined in the source file, where QMenu and QSystemTrayIcon are complete types, as their
    // unique_ptr members need for deletion.
    ~QtPlatform() override;

    void afterFirstFrame(std::function<void()> callback) override;

    bool initialiseWindow() override;
    bool setWindowTitle(const QString& title) override;
    bool setWindowMinimumSize(QSize size) override;
    bool setWindowSize(QSize size) override;
    bool centreWindow() override;
    bool setWindowListener(WindowListener* listener) override;
    bool setCloseIntercepted(bool intercepted) override;
    bool isWindowMinimised() const override;
    bool restoreWindow() override;
    bool showWindow() override;
    bool focusWindow() override;
    bool hideWindow() override;

    bool setTrayListener(TrayListener* listener) override;
    bool setTrayIcon(const QString& iconFile) override;
    bool setTrayTooltip(const QString& tooltip) override;
    bool setTrayMenu(const std::vector<TrayMenuItem>& items) override;
    void removeTrayIcon() override;

    bool openUrl(const QUrl& url) override;
    bool setClipboardText(const QString& text) override;

    bool systemPrefersDark() const override;
    void onSystemThemeChange(std::function<void()> callback) override;

    void exitProcess(int code) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QQuickWindow& window;
    WindowListener* windowListener = nullptr;
    TrayListener* trayListener = nullptr;
    bool closeIntercepted = false;
    std::unique_ptr<QtTrayIcon> tray;
    std::vector<std::function<void()>> systemThemeCallbacks;
};

// Whether the desktop's own setting asks applications for dark colours.
bool desktopPrefersDark();

} // namespace travaline
