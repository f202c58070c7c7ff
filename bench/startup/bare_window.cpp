// The floor of the start-up and memory benchmarks: the smallest Qt Quick program that draws a
// window with one label, announcing its first frame on standard error the way the client does.
#include <QGuiApplication>
#include <QQuickView>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(10, 10, 1280, 720);
    view.setSource(QUrl(QStringLiteral("qrc:/bench/BareWindow.qml")));
    if (view.status() != QQuickView::Ready)
        return 1;
    // Queued from the render thread, like the client's own marker.
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [] {
            std::fputs("travaline_ui_first_frame\n", stderr);
            std::fflush(stderr);
        },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
    view.show();
    return QGuiApplication::exec();
}
