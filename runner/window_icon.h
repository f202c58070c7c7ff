#pragma once

#include <QString>

class QWindow;

namespace travaline {

// Gives the window the product icon for its title bar and the taskbar: on Windows the icon of
// the program's resources, elsewhere the tray icon from the asset folder.
void setProductIcon(QWindow& window, const QString& assetFolder);

} // namespace travaline
