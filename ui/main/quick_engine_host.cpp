#include "main/quick_engine_host.h"

#include "channel/method_channel.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/language_fonts.h"
#include "shell/qt_platform.h"
#include "shell/shell_types.h"
#include "state/app_state.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickView>

namespace travaline {

QuickEngineHost::QuickEngineHost(QQuickView& view) : view(view) {}

void QuickEngineHost::showRoot(AppState& state) {
    // Like the state they show, these live as long as the process: the tray and the update
    // channel outlast every window, and nothing may tear them down behind a running view.
    auto* platform = new QtPlatform(view);
    auto* frame = new AppFrame(state, *platform);
    auto* shell = new DesktopShellState(
        state, *frame, *platform, MethodChannel::named(QString::fromLatin1(kUpdateChannelName)),
        ShellOptions::product());

    // The runner chose the toolkit's style and text rendering before the window was made
    // (preloadViewToolkit). The toolkit's own texts and formats stay US English; every text of
    // the client comes from the catalogue, and the text direction from the frame.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    setViewFrame(*frame);
    // The font follows the language.
    auto useLanguageFont = [&state, systemFont = QGuiApplication::font(),
                            shown = std::string()]() mutable {
        const std::string language = state.language();
        if (language == shown)
            return;
        shown = language;
        QGuiApplication::setFont(applicationFontFor(systemFont, language));
    };
    useLanguageFont();
    QObject::connect(&state, &AppState::changed, frame, useLanguageFont);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(shell)}});
    view.setSource(viewUrl(QStringLiteral("TravalineApp.qml")));
    // Shown, the window draws its first frame; the runner keeps it out of sight until that frame
    // is on screen (reveal_after_first_frame), so no empty window flashes.
    view.show();
}

void QuickEngineHost::afterNextFrame(std::function<void()> callback) {
    // frameSwapped comes from the render thread; the view as context brings it home.
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view, std::move(callback),
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
}

void QuickEngineHost::exitProcess(int code) {
    // Queued, so that it also works before the event loop has started.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); },
        Qt::QueuedConnection);
}

} // namespace travaline
