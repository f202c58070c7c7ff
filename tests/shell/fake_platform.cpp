/*
 * Keeps the state of a pretend desktop in plain fields and logs the requests made of it. A request
 * that can fail goes through record() first and changes its field only on success, so a refused
 * call leaves the old value in place. The methods that play the user read the same fields and call
 * the listeners or stored callbacks directly, before they return. Whatever should react must
 * therefore be registered before the test presses, clicks or draws.
 */
#include "fake_platform.h"

namespace travaline::testing {

// The name is logged before the outcome is decided, so a call made to fail still appears in calls.
// The result is false just when failing holds exactly this name.
bool FakePlatform::record(const std::string& call) {
    calls.push_back(call);
    return !failing.contains(call);
}

std::vector<std::string> FakePlatform::takeCalls() {
    return std::exchange(calls, {});
}

void FakePlatform::drawFirstFrame() {
    // The list is emptied before the first callback runs, so each runs once, and one that
    // registers another adds it for the next frame, not to the vector being walked.
    for (auto& callback : std::exchange(firstFrameCallbacks, {}))
        callback();
}

void FakePlatform::pressCloseButton() {
    if (closeIntercepted) {
        // Once intercepted, a press leaves windowShown and exitCode alone, even with no listener
        // registered.
        if (windowListener)
            windowListener->onWindowClose();
        return;
    }
    windowShown = false;
    exitCode = 0;
}

void FakePlatform::clickTrayIcon() {
    if (trayIconShown && trayListener)
        trayListener->onTrayIconMouseDown();
}

void FakePlatform::chooseTrayMenuItem(const QString& key) {
    if (trayIconShown && trayListener)
        trayListener->onTrayMenuItemClick(key);
}

void FakePlatform::changeSystemTheme(bool dark) {
    systemDark = dark;
    // systemDark is already new here, so a callback that asks systemPrefersDark() gets the new
    // value. These callbacks stay registered for later changes.
    for (auto& callback : systemThemeCallbacks)
        callback();
}

void FakePlatform::afterFirstFrame(std::function<void()> callback) {
    firstFrameCallbacks.push_back(std::move(callback));
}

bool FakePlatform::initialiseWindow() {
    return record("initialiseWindow");
}

bool FakePlatform::setWindowTitle(const QString& value) {
    if (!record("setWindowTitle"))
        return false;
    title = value;
    return true;
}

bool FakePlatform::setWindowMinimumSize(QSize value) {
    if (!record("setWindowMinimumSize"))
        return false;
    minimumSize = value;
    return true;
}

bool FakePlatform::setWindowSize(QSize value) {
    if (!record("setWindowSize"))
        return false;
    size = value;
    return true;
}

bool FakePlatform::centreWindow() {
    return record("centreWindow");
}

bool FakePlatform::setWindowListener(WindowListener* listener) {
    // Unregistering is part of the shell's end, not a step that can fail.
    if (listener && !record("setWindowListener"))
        return false;
    windowListener = listener;
    return true;
}

bool FakePlatform::setCloseIntercepted(bool intercepted) {
    if (!record("setCloseIntercepted"))
        return false;
    closeIntercepted = intercepted;
    return true;
}

bool FakePlatform::isWindowMinimised() const {
    return windowMinimised;
}

bool FakePlatform::restoreWindow() {
    if (!record("restoreWindow"))
        return false;
    windowMinimised = false;
    return true;
}

bool FakePlatform::showWindow() {
    if (!record("showWindow"))
        return false;
    windowShown = true;
    return true;
}

bool FakePlatform::focusWindow() {
    return record("focusWindow");
}

bool FakePlatform::hideWindow() {
    if (!record("hideWindow"))
        return false;
    windowShown = false;
    return true;
}

bool FakePlatform::setTrayListener(TrayListener* listener) {
    if (listener && !record("setTrayListener"))
        return false;
    trayListener = listener;
    return true;
}

bool FakePlatform::setTrayIcon(const QString& iconFile) {
    if (!record("setTrayIcon"))
        return false;
    trayIcon = iconFile;
    trayIconShown = true;
    return true;
}

bool FakePlatform::setTrayTooltip(const QString& tooltip) {
    if (!record("setTrayTooltip"))
        return false;
    trayTooltip = tooltip;
    return true;
}

bool FakePlatform::setTrayMenu(const std::vector<TrayMenuItem>& items) {
    if (!record("setTrayMenu"))
        return false;
    trayMenu = items;
    return true;
}

void FakePlatform::removeTrayIcon() {
    // The result is dropped, so the icon goes even when failing names this call.
    record("removeTrayIcon");
    trayIconShown = false;
}

bool FakePlatform::openUrl(const QUrl& url) {
    if (!record("openUrl"))
        return false;
    openedUrls.push_back(url);
    return true;
}

bool FakePlatform::setClipboardText(const QString& text) {
    if (!record("setClipboardText"))
        return false;
    clipboard = text;
    return true;
}

bool FakePlatform::systemPrefersDark() const {
    return systemDark;
}

void FakePlatform::onSystemThemeChange(std::function<void()> callback) {
    systemThemeCallbacks.push_back(std::move(callback));
}

void FakePlatform::exitProcess(int code) {
    // Nothing really ends: control returns to the caller, and the test reads the code from
    // exitCode.
    record("exitProcess");
    exitCode = code;
}

} // namespace travaline::testing
