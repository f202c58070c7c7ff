#include "system_theme_hook.h"

#include "win32/system_theme.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWindow>

namespace travaline {

namespace {

class SystemThemeFilter : public QAbstractNativeEventFilter {
public:
    explicit SystemThemeFilter(HWND window) : window(window) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
        if (eventType != "windows_generic_MSG") return false;
        const MSG* msg = static_cast<const MSG*>(message);
        if (msg->hwnd == window && IsSystemThemeChangeMessage(msg->message, msg->lParam)) {
            ApplySystemTheme(window);
        }
        return false; // Qt still sees the message
    }

private:
    HWND window;
};

} // namespace

void followSystemTitleBarTheme(QWindow& window) {
    const auto handle = reinterpret_cast<HWND>(window.winId());
    ApplySystemTheme(handle);
    // Lives as long as the process, like the window.
    QCoreApplication::instance()->installNativeEventFilter(new SystemThemeFilter(handle));
}

} // namespace travaline
