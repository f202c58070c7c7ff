#pragma once

#include "travaline_app_export.h"

#include <memory>

class QQmlComponent;
class QQmlEngine;

namespace travaline {

// The toolkit settings every view of the client is drawn with: Qt Quick Controls' Material
// style and text drawn by the platform's rasteriser. Call before the first view is loaded;
// text items made earlier keep the old setting.
TRAVALINE_APP_EXPORT void useViewToolkit();

// Uses the toolkit and starts loading its modules and controls on the engine's loader thread,
// so that this overlaps the making of the window. Keep the result until the views are loaded.
TRAVALINE_APP_EXPORT std::unique_ptr<QQmlComponent> preloadViewToolkit(QQmlEngine& engine);

} // namespace travaline
