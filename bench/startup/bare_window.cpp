// The floor of the start-up and memory benchmarks: the smallest Qt Quick program that draws a
// window with one label, announcing its first frame on standard error the way the client does.
// With --controls it shows the label and a button of Qt Quick Controls in the Material style
// instead, which is the toolkit's own share of the client's start-up.
#include <QGuiApplication>
#include <QQuickStyle>
#include <QQuickView>
#include <QQuickWindow>

#include <cstring>

#include <cstdio>

int main(int argc, char** argv) {
    const bool controls = argc > 1 && std::strcmp(argv[1], "--controls") == 0;
    QGuiApplication application(argc, argv);
    if (controls)
        QQuickStyle::setStyle(QStringLiteral("Material"));
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(10, 10, 1280, 720);
    view.setSource(QUrl(controls ? QStringLiteral("qrc:/bench/ControlsWindow.qml")
                                 : QStringLiteral("qrc:/bench/BareWindow.qml")));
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
