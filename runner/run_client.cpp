#include "run_client.h"

#include "engine_project.h"
#include "engine_window.h"
#include "program_entry.h"
#include "system_theme_hook.h"

#include "main/quick_engine_host.h"
#include "main/view_toolkit.h"
#include "product.h"

#include <QApplication>
#include <QQmlComponent>
#include <QQuickView>

namespace travaline {

int runClient(int argc, char* argv[], const StartupOptions& options,
              const std::function<void(QQuickView&)>& started) {
    preparePlatform();
    QApplication application(argc, argv);

    EngineProject project =
        EngineProject::fromFolder(QCoreApplication::applicationDirPath(), QStringLiteral("data"));
    project.entrypointArguments = programArguments();

    int exitCode = 0;
    {
        EngineWindow window(project);
        // The toolkit's modules load while the window is made; kept while the window lives.
        std::unique_ptr<QQmlComponent> toolkit;
        const QString title = QStringLiteral("%1 %2").arg(QLatin1String(product::kName),
                                                          QLatin1String(product::kVersion));
        const auto preload = [&toolkit](QQmlEngine& engine) {
            toolkit = preloadViewToolkit(engine);
        };
        if (!window.open(title, QPoint(10, 10), QSize(1280, 720), preload))
            return 1;
        followSystemTitleBarTheme(window.view());
        QObject::connect(&window, &EngineWindow::failed, [] { QCoreApplication::exit(1); });

        QuickEngineHost host(window.view());
        main(project.entrypointArguments, host, options);
        if (started)
            started(window.view());
        exitCode = QApplication::exec();
    }
    releasePlatform();
    return exitCode;
}

} // namespace travaline
