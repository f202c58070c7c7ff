#pragma once

#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace travaline {

class DesktopShellState;

// The account panel: who is signed in, the membership and its end, and the actions: copy the
// diagnostics report, refresh, manage the membership on the web, and sign out after a
// confirmation that the view asks.
class TRAVALINE_APP_EXPORT AccountPanel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AccountPanelState)
    QML_UNCREATABLE("made by the desktop shell")
    Q_PROPERTY(QString identity READ identity NOTIFY changed)
    Q_PROPERTY(QString membership READ membership NOTIFY changed)
    Q_PROPERTY(QString expiresLabel READ expiresLabel NOTIFY changed)
    Q_PROPERTY(QString expires READ expires NOTIFY changed)
    Q_PROPERTY(QString diagnosticsText READ diagnosticsText NOTIFY changed)
    Q_PROPERTY(QString refreshText READ refreshText NOTIFY changed)
    Q_PROPERTY(bool refreshEnabled READ refreshEnabled NOTIFY changed)
    Q_PROPERTY(bool billingShown READ billingShown NOTIFY changed)
    Q_PROPERTY(QString billingText READ billingText NOTIFY changed)
    Q_PROPERTY(QString logoutText READ logoutText NOTIFY changed)
    Q_PROPERTY(QString confirmLogoutTitle READ confirmLogoutTitle NOTIFY changed)
    Q_PROPERTY(QString cancelText READ cancelText NOTIFY changed)

public:
    explicit AccountPanel(DesktopShellState& shell);

    // The e-mail address; an em dash when the account carries none.
    QString identity() const;
    QString membership() const;
    QString expiresLabel() const;
    QString expires() const;
    QString diagnosticsText() const;
    QString refreshText() const;
    bool refreshEnabled() const;
    bool billingShown() const;
    QString billingText() const;
    QString logoutText() const;
    QString confirmLogoutTitle() const;
    QString cancelText() const;

    // The report as it goes to the clipboard.
    QString diagnosticsReport() const;

    Q_INVOKABLE void copyDiagnostics();
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void openBilling();
    // The answer of the sign-out confirmation; dismissing the dialog answers no.
    Q_INVOKABLE void answerSignOut(bool yes);

signals:
    void changed();

private:
    QString email() const;
    bool shown() const;

    DesktopShellState& shell;
};

} // namespace travaline
