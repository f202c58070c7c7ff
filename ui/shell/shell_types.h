#pragma once

#include "shell/app_frame.h"
#include "shell/theme_palette.h"
#include "travaline_app_export.h"

#include <QQmlEngine>
#include <QUrl>

namespace travaline {

// The address of a view of the module "Travaline" by its path under ui/qml, such as
// "TravalineApp.qml", compiled into the program.
TRAVALINE_APP_EXPORT QUrl viewUrl(const QString& path);

// Hands the views the frame and its theme in force as the QML singletons `Frame` and `Theme`,
// which popups reach as well as the views. Call before the first view is loaded; every
// engine then gets these same objects, and their owner, not an engine, ends them.
TRAVALINE_APP_EXPORT void setViewFrame(AppFrame& frame);

// The singleton `Frame`: the frame given to setViewFrame.
struct FrameSingleton {
    Q_GADGET
    QML_FOREIGN(travaline::AppFrame)
    QML_NAMED_ELEMENT(Frame)
    QML_SINGLETON

public:
    static AppFrame* create(QQmlEngine*, QJSEngine*);
};

// The singleton `Theme`: the theme in force of that frame.
struct ThemeSingleton {
    Q_GADGET
    QML_FOREIGN(travaline::ThemePalette)
    QML_NAMED_ELEMENT(Theme)
    QML_SINGLETON

public:
    static ThemePalette* create(QQmlEngine*, QJSEngine*);
};

} // namespace travaline
