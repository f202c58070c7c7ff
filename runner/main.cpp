#include "engine_project.h"
#include "engine_window.h"
#include "program_entry.h"
#include "system_theme_hook.h"

#include "main/quick_engine_host.h"
#include "main/startup.h"
#include "product.h"

#include <QApplication>
#include <QQuickView>

int main(int argc, char* argv[]) {
    travaline::preparePlatform();
    QApplication application(argc, argv);

    travaline::EngineProject project = travaline::EngineProject::fromFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral("data"));
    project.entrypointArguments = travaline::programArguments();

    int exitCode = 0;
    {
        travaline::EngineWindow window(project);
        const QString title = QStringLiteral("%1 %2").arg(QLatin1String(travaline::product::kName),
                                                          QLatin1String(travaline::product::kVersion));
        if (!window.open(title, QPoint(10, 10), QSize(1280, 720))) return 1;
        travaline::followSystemTitleBarTheme(window.view());
        QObject::connect(&window, &travaline::EngineWindow::failed, [] { QCoreApplication::exit(1); });

        travaline::QuickEngineHost host(window.view());
        travaline::main(project.entrypointArguments, host);
        exitCode = QApplication::exec();
    }
    travaline::releasePlatform();
    return exitCode;
}
