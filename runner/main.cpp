#include "main/quick_engine_host.h"
#include "main/startup.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    // The tray keeps the client alive with its window closed.
    QApplication::setQuitOnLastWindowClosed(false);

    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();

    travaline::QuickEngineHost host;
    travaline::main(arguments, host);
    return QApplication::exec();
}
