#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <cstdint>
#include <functional>
#include <string>

namespace travaline {

class DesktopShellState;

// The connection panel: the mode selector, the round connect button, the state with the
// agent's phase, response time and duration, and the link to the account without access.
class TRAVALINE_APP_EXPORT ConnectionPanel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ConnectionPanelState)
    QML_UNCREATABLE("made by the desktop shell")
    Q_PROPERTY(QVariantList modes READ modes NOTIFY modesChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY changed)
    Q_PROPERTY(bool modeEnabled READ modeEnabled NOTIFY changed)
    Q_PROPERTY(QString caption READ caption NOTIFY changed)
    Q_PROPERTY(QString modeGroupName READ modeGroupName NOTIFY changed)
    Q_PROPERTY(bool connected READ connected NOTIFY changed)
    Q_PROPERTY(bool inTransition READ inTransition NOTIFY changed)
    Q_PROPERTY(QString buttonTooltip READ buttonTooltip NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString phase READ phase NOTIFY changed)
    Q_PROPERTY(QString responseLabel READ responseLabel NOTIFY changed)
    Q_PROPERTY(QString response READ response NOTIFY changed)
    Q_PROPERTY(QString durationLabel READ durationLabel NOTIFY changed)
    Q_PROPERTY(QString duration READ duration NOTIFY changed)
    Q_PROPERTY(bool accountLinkShown READ accountLinkShown NOTIFY changed)
    Q_PROPERTY(QString accountLink READ accountLink NOTIFY changed)

public:
    // `now` gives the wall clock in seconds since the Unix epoch; tests fix it.
    using Clock = std::function<std::int64_t()>;
    ConnectionPanel(DesktopShellState& shell, Clock now);

    QVariantList modes() const;
    QString mode() const;
    bool modeEnabled() const;
    QString caption() const;
    // The mode choice's name, for a reader.
    QString modeGroupName() const;
    bool connected() const;
    bool inTransition() const;
    QString buttonTooltip() const;
    bool buttonEnabled() const;
    // The command a press sends: "disconnect" while connected or changing, else "connect".
    std::string buttonCommand() const;
    QString status() const;
    // The agent's phase while the connection changes; empty when there is none to show.
    QString phase() const;
    QString responseLabel() const;
    QString response() const;
    QString durationLabel() const;
    QString duration() const;
    bool accountLinkShown() const;
    QString accountLink() const;

    Q_INVOKABLE void chooseMode(const QString& chosen);
    Q_INVOKABLE void pressButton();
    Q_INVOKABLE void openAccount();

signals:
    // Only when the choices' words change: a new list rebuilds the selector's buttons.
    void modesChanged();
    void changed();

private:
    bool accessAllowed() const;

    DesktopShellState& shell;
    Clock now;
    QVariantList shownModes;
};

} // namespace travaline
