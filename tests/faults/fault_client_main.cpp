// The client as the product starts it, with two differences for the fault suite: requests
// give up after a few seconds instead of 45, and a probe reports what the window shows.
// Built only with the tests, so the product itself carries neither.

#include "engine_project.h"
#include "engine_window.h"
#include "program_entry.h"
#include "state_probe.h"
#include "system_theme_hook.h"

#include "main/quick_engine_host.h"
#include "main/startup.h"
#include "product.h"

#include <QApplication>
#include <QQuickView>

#include <chrono>

int main(int argc, char* argv[]) {
    travaline::preparePlatform();
    QApplication application(argc, argv);

    travaline::EngineProject project = travaline::EngineProject::fromFolder(
        QCoreApplication::applicationDirPath(), QStringLiteral("data"));
    project.entrypointArguments = travaline::programArguments();

    int exitCode = 0;
    {
        travaline::EngineWindow window(project);
        const QString title = QStringLiteral("%1 %2").arg(
            QLatin1String(travaline::product::kName), QLatin1String(travaline::product::kVersion));
        if (!window.open(title, QPoint(10, 10), QSize(1280, 720)))
            return 1;
        travaline::followSystemTitleBarTheme(window.view());
        QObject::connect(&window, &travaline::EngineWindow::failed,
                         [] { QCoreApplication::exit(1); });

        travaline::QuickEngineHost host(window.view());
        travaline::StartupOptions options;
        options.requestTimeout = std::chrono::milliseconds{TRAVALINE_FAULT_REQUEST_TIMEOUT_MS};
        travaline::main(project.entrypointArguments, host, options);
        new travaline::StateProbe(window.view());
        exitCode = QApplication::exec();
    }
    travaline::releasePlatform();
    return exitCode;
}
