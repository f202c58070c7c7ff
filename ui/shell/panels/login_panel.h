#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace travaline {

class DesktopShellState;

// The sign-in screen shown in place of the signed-in sections: a welcome, the waiting line
// while a browser sign-in is under way, and the button that starts one.
class TRAVALINE_APP_EXPORT LoginPanel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(LoginPanelState)
    QML_UNCREATABLE("made by the desktop shell")
    Q_PROPERTY(QString heading READ heading NOTIFY changed)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QString waitingText READ waitingText NOTIFY changed)
    Q_PROPERTY(QString buttonText READ buttonText NOTIFY changed)
    Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY changed)

public:
    explicit LoginPanel(DesktopShellState& shell);

    QString heading() const;
    bool waiting() const;
    QString waitingText() const;
    QString buttonText() const;
    bool buttonEnabled() const;

    // Asks the agent to begin a sign-in and opens its authorisation page when the address
    // passes the check; anything else opens nothing.
    QCoro::Task<> signIn();
    Q_INVOKABLE void pressSignIn();

signals:
    void changed();

private:
    DesktopShellState& shell;
};

} // namespace travaline
