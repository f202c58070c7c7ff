#include "shell/qt_platform.h"

#include "shell/qt_tray_icon.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QImageReader>
#include <QQuickWindow>
#include <QScreen>

#include <algorithm>

namespace travaline {

QtPlatform::QtPlatform(QQuickWindow& window, QObject* parent) : QObject(parent), window(window) {
    window.installEventFilter(this);
}

QtPlatform::~QtPlatform() {
    window.removeEventFilter(this);
}

// The single-shot flag ends the connection after one swapped frame. Called once the window is
// already drawing, this waits for the next frame.
void QtPlatform::afterFirstFrame(std::function<void()> callback) {
    // frameSwapped comes from the render thread; the window as context brings it home.
    connect(&window, &QQuickWindow::frameSwapped, &window, std::move(callback),
            static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

bool QtPlatform::initialiseWindow() {
    // The handle is the native window, which exists only once Qt has created it. Nothing is
    // created here, so a false result means this was called too early.
    return window.handle() != nullptr;
}

bool QtPlatform::setWindowTitle(const QString& title) {
    window.setTitle(title);
    return true;
}

bool QtPlatform::setWindowMinimumSize(QSize size) {
    window.setMinimumSize(size);
    return true;
}

bool QtPlatform::setWindowSize(QSize size) {
    window.resize(size);
    return true;
}

bool QtPlatform::centreWindow() {
    const QScreen* screen = window.screen();
    if (!screen)
        return false;
    const QRect available = screen->availableGeometry();
    QRect frame = window.frameGeometry();
    frame.moveCenter(available.center());
    // On a screen smaller than the window (a small display at a large scale), centring alone
    // would put the title bar above the screen, where it can no longer be grabbed: the frame
    // starts at the available area's top left instead.
    frame.moveTopLeft(
        QPoint(std::max(frame.left(), available.left()), std::max(frame.top(), available.top())));
    // The frame's top left, moved inward by the decorations, is where the content goes.
    window.setPosition(frame.topLeft() + (window.position() - window.frameGeometry().topLeft()));
    return true;
}

bool QtPlatform::setWindowListener(WindowListener* listener) {
    windowListener = listener;
    return true;
}

bool QtPlatform::setCloseIntercepted(bool intercepted) {
    closeIntercepted = intercepted;
    return true;
}

bool QtPlatform::isWindowMinimised() const {
    return window.windowStates().testFlag(Qt::WindowMinimized);
}

bool QtPlatform::restoreWindow() {
    // Only the minimised flag is cleared, so a window that was also maximised comes back
    // maximised.
    window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
    return true;
}

bool QtPlatform::showWindow() {
    window.show();
    return true;
}

bool QtPlatform::focusWindow() {
    window.raise();
    window.requestActivate();
    return true;
}

bool QtPlatform::hideWindow() {
    window.hide();
    return true;
}

bool QtPlatform::setTrayListener(TrayListener* listener) {
    trayListener = listener;
    return true;
}

bool QtPlatform::setTrayIcon(const QString& iconFile) {
    if (!tray) {
        tray = makeQtTrayIcon({[this] {
                                   if (trayListener)
                                       trayListener->onTrayIconMouseDown();
                               },
                               [this](const QString& key) {
                                   if (trayListener)
                                       trayListener->onTrayMenuItemClick(key);
                               }});
    }
    if (!tray->isAvailable())
        return false;
    if (!QImageReader(iconFile).canRead())
        return false;
    return tray->show(iconFile);
}

bool QtPlatform::setTrayTooltip(const QString& tooltip) {
    if (!tray)
        return false;
    tray->setTooltip(tooltip);
    return true;
}

bool QtPlatform::setTrayMenu(const std::vector<TrayMenuItem>& items) {
    if (!tray)
        return false;
    return tray->setMenu(items);
}

// The icon is hidden but the object stays, so the tooltip and menu can still be set, and
// setTrayIcon brings the icon back.
void QtPlatform::removeTrayIcon() {
    if (tray)
        tray->hide();
}

bool QtPlatform::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool QtPlatform::setClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->setText(text);
    return true;
}

bool QtPlatform::systemPrefersDark() const {
    return desktopPrefersDark();
}

// Callbacks add up; a later one does not replace an earlier one.
void QtPlatform::onSystemThemeChange(std::function<void()> callback) {
    systemThemeCallbacks.push_back(std::move(callback));
}

void QtPlatform::exitProcess(int code) {
    // Queued, so that it also works before the event loop has started.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
}

bool QtPlatform::eventFilter(QObject* watched, QEvent* event) {
    if (watched != &window)
        return false;
    switch (event->type()) {
    case QEvent::Close:
        if (closeIntercepted) {
            // Ignoring the event refuses the close, and returning true keeps it from reaching the
            // window. The window therefore stays open unless the listener hides it.
            event->ignore();
            if (windowListener)
                windowListener->onWindowClose();
            return true;
        }
        // Without the tray the window is the only way back, so closing it ends the client.
        exitProcess(0);
        // The window still handles its own close, and the queued exit follows once control is back
        // in the event loop.
        return false;
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
        // Either event runs the callbacks in the order they were added. A palette can change
        // without a switch between light and dark, so a callback has to read the setting again.
        for (const auto& callback : systemThemeCallbacks)
            callback();
        return false;
    default:
        return false;
    }
}

} // namespace travaline
