#include "main/quick_engine_host.h"

#include "state/app_state.h"

#include <QCoreApplication>
#include <QQuickWindow>

namespace travaline {

QuickEngineHost::QuickEngineHost() = default;

void QuickEngineHost::showRoot(AppState& state) {
    qmlEngine.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&state)}});
    qmlEngine.load(QUrl(QStringLiteral("qrc:/travaline/qml/TravalineApp.qml")));
}

void QuickEngineHost::afterNextFrame(std::function<void()> callback) {
    const auto roots = qmlEngine.rootObjects();
    auto* window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.front());
    if (!window) return;
    // frameSwapped comes from the render thread; the window as context brings it home.
    QObject::connect(window, &QQuickWindow::frameSwapped, window, std::move(callback),
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void QuickEngineHost::exitProcess(int code) {
    // Queued, so that it also works before the event loop has started.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
}

} // namespace travaline
