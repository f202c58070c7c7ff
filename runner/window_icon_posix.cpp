#include "window_icon.h"

#include <QIcon>
#include <QWindow>

namespace travaline {

void setProductIcon(QWindow& window, const QString& assetFolder) {
    // A missing file gives an empty icon: the window keeps the desktop's default.
    window.setIcon(QIcon(assetFolder + QStringLiteral("/tray.ico")));
}

} // namespace travaline
