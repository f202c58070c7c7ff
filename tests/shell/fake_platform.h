#pragma once

#include "shell/platform.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace travaline::testing {

// A desktop that records what the shell asks of it, in order, and lets a test play the
// user's part: drawing the first frame, pressing the close button, clicking the tray.
class FakePlatform : public Platform {
public:
    // Names of calls, in the order made; the set-up steps are named after their methods.
    std::vector<std::string> calls;
    // Calls named here fail.
    std::set<std::string> failing;

    bool windowShown = true;
    bool windowMinimised = false;
    bool closeIntercepted = false;
    bool trayIconShown = false;
    bool systemDark = false;
    QString title;
    QSize minimumSize;
    QSize size;
    QString trayIcon;
    QString trayTooltip;
    std::vector<TrayMenuItem> trayMenu;
    std::vector<QUrl> openedUrls;
    QString clipboard;
    std::optional<int> exitCode;
    WindowListener* windowListener = nullptr;
    TrayListener* trayListener = nullptr;

    void drawFirstFrame();
    // The close button: intercepted, it reaches the shell; otherwise the window closes and,
    // as in the real platform, the process ends.
    void pressCloseButton();
    void clickTrayIcon();
    void chooseTrayMenuItem(const QString& key);
    void changeSystemTheme(bool dark);
    // The calls made since the last look, which are then forgotten.
    std::vector<std::string> takeCalls();

    void afterFirstFrame(std::function<void()> callback) override;
    bool initialiseWindow() override;
    bool setWindowTitle(const QString& value) override;
    bool setWindowMinimumSize(QSize value) override;
    bool setWindowSize(QSize value) override;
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

private:
    bool record(const std::string& call);

    std::vector<std::function<void()>> firstFrameCallbacks;
    std::vector<std::function<void()>> systemThemeCallbacks;
};

} // namespace travaline::testing
