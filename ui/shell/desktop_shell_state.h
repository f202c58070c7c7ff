#pragma once

#include "bridge/json.h"
#include "shell/panels/account_panel.h"
#include "shell/panels/connection_panel.h"
#include "shell/panels/login_panel.h"
#include "shell/panels/settings_panel.h"
#include "shell/panels/usage_block.h"
#include "shell/platform.h"
#include "travaline_app_export.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <string_view>

namespace travaline {

class AppFrame;
class AppState;
class MethodChannel;

// Settings of the shell; the product uses ShellOptions::product(), tests shorten the periods.
struct ShellOptions {
    QString assetFolder; // holds logo-tq.png, logo-tq-dark.png and tray.ico
    QString webOrigin;   // every page the client opens lies under it
    std::chrono::milliseconds inboxPeriod{180'000};
    std::chrono::milliseconds messageDuration{4'000};

    // The asset folder "data/assets" beside the program and the build's web origin.
    TRAVALINE_APP_EXPORT static ShellOptions product();
};

// The state of the one main screen: the selected section, what the sidebar, header, banner
// and content area show, the window and tray, and the runner's update calls. Every property
// is recomputed from the client state on each of its changes, which `changed` announces.
class TRAVALINE_APP_EXPORT DesktopShellState : public QObject,
                                               public WindowListener,
                                               public TrayListener {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the engine host, one per process")
    Q_PROPERTY(int selectedSection READ selectedSection NOTIFY changed)
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QString productName READ productName CONSTANT)
    Q_PROPERTY(QString version READ version CONSTANT)
    Q_PROPERTY(QUrl logo READ logo NOTIFY changed)
    Q_PROPERTY(QString supportLabel READ supportLabel NOTIFY changed)
    Q_PROPERTY(QString headerTitle READ headerTitle NOTIFY changed)
    Q_PROPERTY(QString privateLabel READ privateLabel NOTIFY changed)
    Q_PROPERTY(QString bellTooltip READ bellTooltip NOTIFY changed)
    Q_PROPERTY(QString bellBadge READ bellBadge NOTIFY changed)
    Q_PROPERTY(QString bellDescription READ bellDescription NOTIFY changed)
    Q_PROPERTY(bool bellEnabled READ bellEnabled NOTIFY changed)
    Q_PROPERTY(QString signedInText READ signedInText NOTIFY changed)
    Q_PROPERTY(QString themeButtonIcon READ themeButtonIcon NOTIFY changed)
    Q_PROPERTY(QString themeTooltip READ themeTooltip NOTIFY changed)
    Q_PROPERTY(QString themeButtonDescription READ themeButtonDescription NOTIFY changed)
    Q_PROPERTY(QString themeLabel READ themeLabel NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString content READ content NOTIFY changed)
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString refreshTooltip READ refreshTooltip NOTIFY changed)
    Q_PROPERTY(QString message READ message NOTIFY changed)
    Q_PROPERTY(bool updateInProgress READ updateInProgress NOTIFY changed)
    Q_PROPERTY(travaline::LoginPanel* login READ login CONSTANT)
    Q_PROPERTY(travaline::ConnectionPanel* connection READ connection CONSTANT)
    Q_PROPERTY(travaline::AccountPanel* account READ account CONSTANT)
    Q_PROPERTY(travaline::SettingsPanel* settings READ settings CONSTANT)
    Q_PROPERTY(travaline::UsageBlock* usage READ usage CONSTANT)

public:
    DesktopShellState(AppState& state, AppFrame& frame, Platform& platform,
                      MethodChannel& updateChannel, ShellOptions options,
                      QObject* parent = nullptr);
    // The same, with the wall clock (seconds since the Unix epoch) that durations are
    // measured against.
    DesktopShellState(AppState& state, AppFrame& frame, Platform& platform,
                      MethodChannel& updateChannel, ShellOptions options,
                      ConnectionPanel::Clock now, QObject* parent = nullptr);
    ~DesktopShellState() override;

    AppState& state() { return appState; }

    // The catalogue text of `key` in the language of the last snapshot.
    QString t(std::string_view key) const;
    // Opens the page at `path` under the service's web origin in the default browser.
    bool open(const QString& path);
    // Opens a full address that the caller has checked.
    bool openUrl(const QUrl& url);
    QString webOrigin() const { return options.webOrigin; }
    bool copyText(const QString& text);
    // A byte count as "x.x GiB", the same in every language.
    QString data(double bytes) const;
    // A timestamp's local calendar date as "yyyy-MM-dd"; "Unlimited" when it does not parse.
    QString date(const Json& value) const;
    // A figure (a count, a time, an amount, a date) as the layout shows it: isolated left to
    // right inside a right-to-left layout, so that it keeps its order; as it stands in a
    // left-to-right one, where the isolates would change nothing and only make the font
    // fallback look for their glyphs. Empty stays empty.
    QString figure(const QString& text) const;
    // Restores, shows and focuses the window; failures are of no consequence.
    void revealWindow();
    // A transient message at the bottom of the window; a new one replaces the one shown.
    void showMessage(const QString& text);
    void setUpdateInProgress(bool inProgress);

    int selectedSection() const { return section; }
    QVariantList sections() const;
    QString productName() const;
    // The version, the badge counts and every number shown keep left-to-right order in
    // right-to-left languages: they come wrapped in a left-to-right isolate.
    QString version() const;
    QUrl logo() const;
    QString supportLabel() const { return t("support"); }
    QString headerTitle() const;
    QString privateLabel() const { return t("private"); }
    QString bellTooltip() const { return t("notifications"); }
    QString bellBadge() const;
    // What the badge says, for a reader: "3 unread"; empty with no badge.
    QString bellDescription() const;
    bool bellEnabled() const;
    // "Signed in" while signed in, for a reader to hear as it happens; empty while signed out.
    QString signedInText() const;
    QString themeButtonIcon() const;
    QString themeTooltip() const { return t("appearance"); }
    // What a press does, for a reader: "Switch to the dark appearance".
    QString themeButtonDescription() const;
    // The theme in force, by its name in the settings.
    QString themeLabel() const;
    bool busy() const;
    QString content() const;
    QString bannerText() const;
    QString refreshTooltip() const { return t("refresh"); }
    QString message() const { return transientMessage; }
    bool updateInProgress() const { return updating; }
    LoginPanel* login() { return &loginPanel; }
    ConnectionPanel* connection() { return &connectionPanel; }
    AccountPanel* account() { return &accountPanel; }
    SettingsPanel* settings() { return &settingsPanel; }
    UsageBlock* usage() { return &usageBlock; }

    // What the views do.
    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void openNotifications();
    Q_INVOKABLE void toggleTheme();
    Q_INVOKABLE void openSupport();
    Q_INVOKABLE void refresh();

    void onWindowClose() override;
    void onTrayIconMouseDown() override;
    void onTrayMenuItemClick(const QString& key) override;

    // The tray menu, in its order; the labels are fixed English texts.
    static std::vector<TrayMenuItem> trayMenu();

signals:
    void changed();

private:
    void sessionChanged();
    void setupDesktop();
    void setupTray();
    void handleRunnerCall(const QString& method);

    AppState& appState;
    AppFrame& frame;
    Platform& platform;
    MethodChannel& updateChannel;
    ShellOptions options;
    int section = 0;
    QTimer inboxTimer;
    bool lastSignedIn = false;
    Json lastLoginEvent; // null until the first event is seen
    bool updating = false;
    QString transientMessage;
    QTimer messageTimer;
    // Made last: they follow `changed`, and read everything above.
    LoginPanel loginPanel{*this};
    ConnectionPanel connectionPanel;
    AccountPanel accountPanel{*this};
    SettingsPanel settingsPanel{*this};
    UsageBlock usageBlock{*this};
};

} // namespace travaline
