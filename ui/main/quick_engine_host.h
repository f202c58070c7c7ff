#pragma once

#include "main/engine_host.h"
#include "travaline_app_export.h"

class QQuickView;

namespace travaline {

// Hosts the QML root view in the runner's Qt Quick window, with the shell's view models and
// the Qt form of the platform services behind it.
class TRAVALINE_APP_EXPORT QuickEngineHost : public EngineHost {
public:
    explicit QuickEngineHost(QQuickView& view);
    void showRoot(AppState& state) override;
    void afterNextFrame(std::function<void()> callback) override;
    void exitProcess(int code) override;

private:
    QQuickView& view;
};

} // namespace travaline
