#include "engine_window.h"

#include "channel/method_channel.h"
#include "reveal_after_first_frame.h"
#include "update_installer_host.h"
#include "window_icon.h"
#include "window_reveal.h"

#include <QQmlEngine>
#include <QQuickView>
#include <QSaveFile>

namespace travaline {

EngineWindow::EngineWindow(EngineProject project) : project(std::move(project)) {}

EngineWindow::~EngineWindow() {
    // Teardown runs from user to used: the installer and the reveal were given the view, and the
    // view was built on the engine.
    installer.reset();
    // The handler captures this object, so it must be gone before the object is. The pointer is
    // still null if open() never got as far as the channel.
    if (updateChannel)
        updateChannel->setRunnerHandler(nullptr);
    updateChannel = nullptr;
    reveal.reset();
    viewController.reset();
    engine.reset();
}

bool EngineWindow::open(const QString& title, QPoint origin, QSize size,
                        const std::function<void(QQmlEngine&)>& prepareEngine) {
    engine = std::make_unique<QQmlEngine>();
    // Runs before the view exists, so whatever the caller sets up on the engine is in place before
    // any QML loads through the view.
    if (prepareEngine)
        prepareEngine(*engine);
    viewController = std::make_unique<QQuickView>(engine.get(), nullptr);
    QQuickView& view = *viewController;
    // Qt places windows in logical pixels already, so the monitor's scale needs no sums here.
    view.setTitle(title);
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setGeometry(QRect(origin, size));
    // Creates the native window without showing it; a null handle afterwards means the platform
    // gave none.
    view.create();
    if (!view.handle())
        return false;
    setProductIcon(view, project.assetFolder);
    revealAfterFirstFrame(view);

    // Connected before open() returns, so errors in a source the caller sets afterwards are
    // reported through failed().
    connect(&view, &QQuickView::statusChanged, this, [this](QQuickView::Status status) {
        if (status == QQuickView::Error)
            emit failed();
    });
    connect(
        &view, &QQuickWindow::frameSwapped, this, [this] { firstFrame = true; },
        static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));

    countFramesIfAsked(view);

    updateChannel = &MethodChannel::named(QString::fromLatin1(kUpdateChannelName));
    installer =
        std::make_unique<UpdateInstallerHost>(view, [channel = updateChannel](const char* method) {
            channel->notifyUi(QString::fromLatin1(method));
        });
    updateChannel->setRunnerHandler([this](const QString& method, const QVariant& argument) {
        // The order matters: start() runs only for the right method, after a first frame and with
        // a map argument. Every refusal, including one by start() itself, gets the same error
        // reply.
        const bool accepted = method == QLatin1String("installUpdate") && firstFrame &&
                              argument.typeId() == QMetaType::QVariantMap &&
                              installer->start(argument);
        if (accepted)
            return MethodChannel::Reply{true, {}, {}};
        return MethodChannel::Reply{false, {}, QString::fromLatin1(kUpdateUnavailable)};
    });
    return true;
}

// The callbacks hold the view by reference, which is why the destructor drops the reveal object
// before the view.
void EngineWindow::revealAfterFirstFrame(QQuickView& view) {
    reveal = std::make_unique<RevealAfterFirstFrame>(RevealAfterFirstFrame::Window{
        [&view](std::function<void()> callback) {
            // frameSwapped comes from the render thread; the view as context brings it home.
            connect(
                &view, &QQuickWindow::frameSwapped, &view, std::move(callback),
                static_cast<Qt::ConnectionType>(Qt::QueuedConnection | Qt::SingleShotConnection));
        },
        [&view] { return view.size(); },
        [&view] { concealWindow(view); },
        [&view] { revealConcealedWindow(view); },
    });
}

void EngineWindow::countFramesIfAsked(QQuickView& view) {
    // Opt-in for the benchmarks, which check that nothing is drawn while nothing changes; the
    // file is rewritten only when a frame is drawn, so an idle window writes nothing. It is
    // replaced whole: a reader between a truncation and its write would read no count at all.
    const QString path = qEnvironmentVariable("TRAVALINE_FRAME_LOG");
    if (path.isEmpty())
        return;
    connect(
        &view, &QQuickWindow::frameSwapped, this,
        [this, path] {
            ++framesDrawn;
            QSaveFile log(path);
            if (log.open(QIODevice::WriteOnly)) {
                log.write(QByteArray::number(framesDrawn) + '\n');
                log.commit();
            }
        },
        Qt::QueuedConnection);
}

} // namespace travaline
