#include "main/view_toolkit.h"

#include "shell/shell_types.h"

#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>

namespace travaline {

namespace {

// Qt Quick packs small images into one shared texture that it sizes after the window: for the
// client's window 2048x1024 (4096x2048 at 200 %), 8 MiB held from the first frame for one logo
// of 42 pixels. Qt's smallest atlas, 512x512, holds every image the views draw with room to
// spare, at either scale. A value the user sets still wins.
void keepImageAtlasSmall() {
    for (const char* name : {"QSG_ATLAS_WIDTH", "QSG_ATLAS_HEIGHT"}) {
        if (!qEnvironmentVariableIsSet(name))
            qputenv(name, "512");
    }
}

} // namespace

void useViewToolkit() {
    keepImageAtlasSmall();
    QQuickStyle::setStyle(QStringLiteral("Material"));
    // Native rasterised text is what desktop text looks like at its size, and it costs far less
    // on the first frame than building a distance field for every glyph of every weight. The
    // views never scale or rotate text, where distance fields would pay off.
    QQuickWindow::setTextRenderType(QQuickWindow::NativeTextRendering);
}

std::unique_ptr<QQmlComponent> preloadViewToolkit(QQmlEngine& engine) {
    useViewToolkit();
    auto toolkit = std::make_unique<QQmlComponent>(&engine);
    toolkit->loadUrl(viewUrl(QStringLiteral("ToolkitPreload.qml")), QQmlComponent::Asynchronous);
    return toolkit;
}

} // namespace travaline
