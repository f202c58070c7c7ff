// The floor of the start-up and memory benchmarks: the smallest Qt Quick program that draws a
// window with one label, at the size of the client's first frame, announcing that frame on
// standard error the way the client does.
// Built a second time as the toolkit window (TOOLKIT_WINDOW): the label and a button of Qt
// Quick Controls in the Material style, in the widget application that the client's tray
// needs. That is the share of the client's start-up that comes with its toolkit.
#ifdef TOOLKIT_WINDOW
#include <QApplication>
#include <QQuickStyle>
#else
#include <QGuiApplication>
#endif
#include <QQuickView>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char** argv) {
#ifdef TOOLKIT_WINDOW
    QApplication application(argc, argv);
    QQuickStyle::setStyle(QStringLiteral("Material"));
    const QUrl source(QStringLiteral("qrc:/bench/ControlsWindow.qml"));
#else
    QGuiApplication application(argc, argv);
    const QUrl source(QStringLiteral("qrc:/bench/BareWindow.qml"));
#endif
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(10, 10, 1040, 720);
    view.setSource(source);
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
