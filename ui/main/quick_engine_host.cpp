#include "main/quick_engine_host.h"

#include "state/app_state.h"

#include <QCoreApplication>
#include <QQuickView>

namespace travaline {

QuickEngineHost::QuickEngineHost(QQuickView& view) : view(view) {}

void QuickEngineHost::showRoot(AppState& state) {
    view.setInitialProperties({{QStringLiteral("appState"), QVariant::fromValue(&state)}});
    view.setSource(QUrl(QStringLiteral("qrc:/travaline/qml/TravalineApp.qml")));
    // A Qt Quick window draws its first frame when it is first exposed, so showing it now
    // reveals it with that frame rather than with an empty window.
    view.show();
}

void QuickEngineHost::afterNextFrame(std::function<void()> callback) {
    // frameSwapped comes from the render thread; the view as context brings it home.
    QObject::connect(&view, &QQuickWindow::frameSwapped, &view, std::move(callback),
                     static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void QuickEngineHost::exitProcess(int code) {
    // Queued, so that it also works before the event loop has started.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
}

} // namespace travaline
