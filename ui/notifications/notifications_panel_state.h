#pragma once

#include "notifications/notification_list.h"
#include "travaline_app_export.h"
#include "update_flow/update_flow.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace travaline {

class AppState;
class DesktopShellState;
class MethodChannel;

// The view model of the notifications panel: its texts, the inbox rows, and what a press
// does. It lives as long as the shell, not as long as the panel's view, because an update
// hand-over goes on when the user leaves the section.
class TRAVALINE_APP_EXPORT NotificationsPanelState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made for the shell by the Notifications singleton")
    Q_PROPERTY(travaline::NotificationList* messages READ messages CONSTANT)
    Q_PROPERTY(QString refreshTooltip READ refreshTooltip NOTIFY changed)
    Q_PROPERTY(bool showEmpty READ showEmpty NOTIFY changed)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY changed)
    Q_PROPERTY(bool showCheckForUpdates READ showCheckForUpdates NOTIFY changed)
    Q_PROPERTY(QString checkForUpdatesLabel READ checkForUpdatesLabel NOTIFY changed)
    Q_PROPERTY(QString updateLabel READ updateLabel NOTIFY changed)
    Q_PROPERTY(QString consentTitle READ consentTitle NOTIFY changed)
    Q_PROPERTY(QString consentText READ consentText NOTIFY changed)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY changed)
    Q_PROPERTY(QString unreadText READ unreadText NOTIFY changed)
    Q_PROPERTY(QString markedReadText READ markedReadText NOTIFY changed)

public:
    NotificationsPanelState(DesktopShellState& shell, MethodChannel& updateChannel,
                            QObject* parent = nullptr);

    NotificationList* messages() { return &list; }
    QString refreshTooltip() const;
    bool showEmpty() const;
    QString emptyText() const;
    bool showCheckForUpdates() const;
    QString checkForUpdatesLabel() const;
    QString updateLabel() const;
    QString consentTitle() const;
    QString consentText() const;
    QString cancelLabel() const;
    // For a reader: what an unread row is, and what marking one read did.
    QString unreadText() const;
    QString markedReadText() const;

    // Whether the panel is the content on screen now.
    bool panelShown() const;
    // Whether the consent dialog is waiting for its answer.
    bool askingConsent() const { return asking; }

    // What the views do.
    Q_INVOKABLE void refresh();
    // A press on a row: an update entry installs, any other entry is marked read.
    Q_INVOKABLE void activate(int row);
    Q_INVOKABLE void installUpdate();
    Q_INVOKABLE void checkForUpdates();
    // The consent dialog's answer; closing it any other way answers false.
    Q_INVOKABLE void answerConsent(bool yes);

    // The coroutines behind the invokables, for callers that wait for the end.
    QCoro::Task<> runInstallUpdate();
    QCoro::Task<> runUpdateCheck();

signals:
    void changed();
    // The view opens the consent dialog and answers through answerConsent.
    void consentRequested();
    void consentAnswered(bool yes);

private:
    QCoro::Task<bool> askConsent();

    DesktopShellState& shell;
    AppState& state;
    NotificationList list;
    UpdateFlow flow;
    bool asking = false;
};

} // namespace travaline
