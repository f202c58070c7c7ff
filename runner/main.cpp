#include "main/quick_engine_host.h"
#include "main/startup.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The tray keeps the client alive with its window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    QQuickView view;
    view.setTitle(QStringLiteral("Travaline 0.1.8"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(10, 10, 1280, 720);

    travaline::QuickEngineHost host(view);
    travaline::main(arguments, host);
    return QApplication::exec();
}
