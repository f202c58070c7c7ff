#pragma once

#include "shell/app_theme.h"
#include "shell/theme_palette.h"
#include "travaline_app_export.h"

#include <QObject>
#include <QString>

#include <chrono>

namespace travaline {

class AppState;
class Platform;

// The application frame around the shell, rebuilt from the client state: the title, the theme
// in force (with its cross-fade) and the text direction.
class TRAVALINE_APP_EXPORT AppFrame : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(bool dark READ dark NOTIFY changed)
    Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY changed)
    Q_PROPERTY(travaline::ThemePalette* theme READ theme CONSTANT)
    // The face that shows "简体中文" in the language list whatever the language in force.
    Q_PROPERTY(QString chineseFamily READ chineseFamily CONSTANT)

public:
    AppFrame(AppState& state, Platform& platform,
             std::chrono::milliseconds themeFade = ThemePalette::kFade, QObject* parent = nullptr);

    // "Travaline 0.1.8": the product name and the client version.
    static QString title();
    // The brightness shown, which follows the theme's cross-fade rather than the request.
    bool dark() const { return palette.dark(); }
    bool rightToLeft() const { return rightToLeftLayout; }
    ThemePalette* theme() { return &palette; }
    static QString chineseFamily();

signals:
    void changed();

private:
    void rebuild();
    Brightness brightnessInForce() const;

    AppState& state;
    Platform& platform;
    Brightness brightness; // asked for by the state or the system; shown once the fade lets it in
    bool rightToLeftLayout;
    ThemePalette palette;
};

} // namespace travaline
