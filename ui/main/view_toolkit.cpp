#include "main/view_toolkit.h"

#include "shell/shell_types.h"

#include <QQmlComponent>
#include <QQuickStyle>
#include <QQuickWindow>

namespace travaline {

void useViewToolkit() {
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
