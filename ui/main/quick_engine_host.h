#pragma once

#include "main/engine_host.h"
#include "travaline_app_export.h"

#include <QQmlApplicationEngine>

namespace travaline {

// Hosts the QML root view in a Qt Quick engine.
class TRAVALINE_APP_EXPORT QuickEngineHost : public EngineHost {
public:
    QuickEngineHost();
    void showRoot(AppState& state) override;
    void afterNextFrame(std::function<void()> callback) override;
    void exitProcess(int code) override;

    QQmlApplicationEngine& engine() { return qmlEngine; }

private:
    QQmlApplicationEngine qmlEngine;
};

} // namespace travaline
