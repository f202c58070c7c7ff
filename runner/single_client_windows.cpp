/*
 * Connects a later start with the client already running: the later one posts a request, and the
 * earlier one answers it through a handler on its window's message route.
 */
#include "single_client.h"

#include "win32/running_client.h"
#include "win32/window_handle.h"
#include "win32/window_message_route.h"

#include <QQuickWindow>

namespace travaline {

bool revealRunningClient() {
    return AskRunningClientToReveal();
}

void answerLaterStarts(QQuickWindow& window) {
    const auto answer = [&window] {
        const HWND handle = WindowHandle(window.winId());
        WindowMessageRoute* route = WindowMessageRoute::For(handle);
        // Without a route the window stays unmarked, so no later start picks one that cannot
        // answer.
        if (route == nullptr || !MarkRunningClient(handle))
            return;
        route->OnRevealRequest([&window] {
            // Clears the minimized bit alone, so a maximized window comes back maximized.
            window.setWindowStates(window.windowStates() & ~Qt::WindowMinimized);
            window.show();
            window.raise();
            window.requestActivate();
        });
    };
    // frameSwapped comes from the render thread; the window as context brings it home.
    QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window, answer,
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

} // namespace travaline
