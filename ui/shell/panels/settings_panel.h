#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace travaline {

class DesktopShellState;

// The settings panel: appearance and language, both preferences kept by the agent, and the
// way to the open-source licences.
class TRAVALINE_APP_EXPORT SettingsPanel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SettingsPanelState)
    QML_UNCREATABLE("made by the desktop shell")
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(QVariantList themes READ themes NOTIFY themesChanged)
    Q_PROPERTY(QString theme READ theme NOTIFY changed)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY changed)
    Q_PROPERTY(QVariantList languages READ languages CONSTANT)
    Q_PROPERTY(int languageIndex READ languageIndex NOTIFY changed)
    Q_PROPERTY(bool enabled READ enabled NOTIFY changed)
    Q_PROPERTY(QString licencesText READ licencesText NOTIFY changed)
    Q_PROPERTY(QString licencesBackText READ licencesBackText NOTIFY changed)
    Q_PROPERTY(QString licencesBackName READ licencesBackName NOTIFY changed)
    Q_PROPERTY(QVariantList licences READ licences CONSTANT)

public:
    explicit SettingsPanel(DesktopShellState& shell);

    QString heading() const;
    QVariantList themes() const;
    // The selected segment: "system" for a theme the client does not offer.
    QString theme() const;
    QString languageLabel() const;
    // The four languages by their own names, never translated.
    QVariantList languages() const;
    // The current language's row; English for a code the client does not offer.
    int languageIndex() const;
    bool enabled() const;
    QString licencesText() const;
    // The licences page's way back, named after where it leads.
    QString licencesBackText() const;
    // The way back as a reader hears it: "Back to Settings".
    QString licencesBackName() const;
    // The components built into the client with their licence texts.
    QVariantList licences() const;

    Q_INVOKABLE void chooseTheme(const QString& chosen);
    Q_INVOKABLE void chooseLanguage(const QString& chosen);

signals:
    void changed();
    // Only when the choices' words change: a new list rebuilds the selector's buttons.
    void themesChanged();

private:
    void sendPreferences(const std::string& theme, const std::string& language);

    DesktopShellState& shell;
    QVariantList shownThemes;
};

} // namespace travaline
