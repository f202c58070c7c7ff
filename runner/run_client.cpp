#include "run_client.h"

#include "engine_project.h"
#include "engine_window.h"
#include "initial_placement.h"
#include "program_entry.h"
#include "system_theme_hook.h"

#include "main/quick_engine_host.h"
#include "main/view_toolkit.h"
#include "product.h"
#include "shell/qt_tray_icon.h"

#include <QGuiApplication>
#include <QQmlComponent>
#include <QQuickView>

#include <memory>

namespace travaline {
namespace {

// A window asks the platform for its next frame, and the platform waits 5 ms for more events
// before drawing it. Every change is already made when a frame is asked for, so the wait only
// wakes the program a second time for each frame: for the busy spinner, twice 24 times a
// second. A value the user sets still wins.
void drawFramesWithoutIdleWait() {
    if (!qEnvironmentVariableIsSet("QT_QPA_UPDATE_IDLE_TIME"))
        qputenv("QT_QPA_UPDATE_IDLE_TIME", "0");
}

// Qt GUI converts and scales an image of more than 128 K pixels on a pool of up to four threads
// of its own. The client's images are its icons and its glyph caches, small enough to convert
// where they are made; the pool's threads stay for half a minute after, and under wine each
// holds a megabyte of stack. A value the user sets still wins.
void convertImagesOnTheCallingThread() {
    if (!qEnvironmentVariableIsSet("QT_NO_GUI_THREADPOOL"))
        qputenv("QT_NO_GUI_THREADPOOL", "1");
}

} // namespace

int runClient(int argc, char* argv[], const StartupOptions& options,
              const std::function<void(QQuickView&)>& started) {
    preparePlatform();
    drawFramesWithoutIdleWait();
    convertImagesOnTheCallingThread();
    // Qt acts on options of its own in the arguments it is given (-platformpluginpath, -plugin,
    // -platform, -reverse and more), which would let a crafted command line load code from any
    // folder or slip past the start-up rule. It gets only the program's name; the start-up rule
    // gets the real arguments. The platform is chosen through QT_QPA_PLATFORM instead.
    static char fallbackName[] = "travaline_windows";
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
    // The application object is the one the desktop's tray needs.
    const std::unique_ptr<QGuiApplication> application = makeTrayApplication(qtArgc, qtArgv);

    EngineProject project =
        EngineProject::fromFolder(QCoreApplication::applicationDirPath(), QStringLiteral("data"));
    project.entrypointArguments = programArguments(argc, argv);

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
        const QRect placement = initialWindowPlacement(nullptr);
        if (!window.open(title, placement.topLeft(), placement.size(), preload))
            return 1;
        followSystemTitleBarTheme(window.view());
        QObject::connect(&window, &EngineWindow::failed, [] { QCoreApplication::exit(1); });

        QuickEngineHost host(window.view());
        main(project.entrypointArguments, host, options);
        if (started)
            started(window.view());
        exitCode = QGuiApplication::exec();
    }
    releasePlatform();
    return exitCode;
}

} // namespace travaline
