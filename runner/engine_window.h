#pragma once

#include "engine_project.h"

#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickView;

namespace travaline {

class MethodChannel;
class RevealAfterFirstFrame;
class UpdateInstallerHost;

// The program's top-level window with the UI engine's view in it, the update channel and the
// update installer. The window stays hidden until the UI shows its root, and out of sight until
// its first frame has been drawn; update requests are refused until then.
class EngineWindow : public QObject {
    Q_OBJECT

public:
    explicit EngineWindow(EngineProject project);
    // Releases the installer, then the channel, then the view, then its engine.
    ~EngineWindow() override;

    // Creates the UI engine, then the hidden window (origin and size in logical pixels) with its
    // view, the channel and the installer. `prepareEngine` runs on the engine before the window
    // is made, so that loading it starts on the engine's thread overlaps the making of the
    // window. False when the window or its view cannot be made.
    bool open(const QString& title, QPoint origin, QSize size,
              const std::function<void(QQmlEngine&)>& prepareEngine = {});

    QQuickView& view() { return *viewController; }
    const EngineProject& engineProject() const { return project; }
    bool firstFrameShown() const { return firstFrame; }

signals:
    // The view could not load its root: the program cannot go on.
    void failed();

private:
    void handleUpdateCall();
    void revealAfterFirstFrame(QQuickView& view);
    void countFramesIfAsked(QQuickView& view);

    EngineProject project;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickView> viewController;
    MethodChannel* updateChannel = nullptr;
    std::unique_ptr<UpdateInstallerHost> installer;
    std::unique_ptr<RevealAfterFirstFrame> reveal;
    bool firstFrame = false;
    qint64 framesDrawn = 0;
};

} // namespace travaline
