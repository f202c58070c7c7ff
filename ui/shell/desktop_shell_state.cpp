/*
 * Turns the client state into the texts, flags and lists that the views show, and carries presses,
 * tray clicks and runner calls back to the agent, the window and the tray. The getters compute
 * their answers from the current state at every read, so code that alters what they read emits
 * changed() afterwards. State changes arrive through sessionChanged(), which also reacts to new
 * login events and to signing in. Window setup waits for the first frame and tray setup follows
 * from the event loop; the destructor withdraws the handlers that point back here.
 */
#include "shell/desktop_shell_state.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "copy/copy.h"
#include "main/startup_markers.h"
#include "product.h"
#include "shell/app_frame.h"
#include "shell/frame_rules.h"
#include "shell/panels/panel_rules.h"
#include "shell/shell_rules.h"
#include "state/app_state.h"
#include "state/json_members.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QVariantMap>

namespace travaline {

namespace {

constexpr QSize kMinimumWindowSize{760, 560};
constexpr QSize kWindowSize{1040, 720};

// Runs on its own: the shell may be gone by the time the agent link has closed.
QCoro::Task<> shutDownForUpdate(WindowsAgent& agent, Platform& platform) {
    // The coroutine holds references to the agent and the platform and none to the shell, so those
    // two must outlive it. The exit comes last, once the link is closed and the icon is gone.
    co_await agent.close();
    platform.removeTrayIcon();
    platform.exitProcess(0);
}

} // namespace

ShellOptions ShellOptions::product() {
    ShellOptions options;
    // The folder is found from the executable, so the working directory does not matter. The
    // application object must already exist, because applicationDirPath() depends on it.
    options.assetFolder = QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets");
    options.webOrigin = QString::fromUtf8(product::kWebOrigin);
    return options;
}

// Delegates with the system clock, in whole seconds since the epoch; the other constructor lets
// the caller supply the time.
DesktopShellState::DesktopShellState(AppState& state, AppFrame& frame, Platform& platform,
                                     MethodChannel& updateChannel, ShellOptions options,
                                     QObject* parent)
    : DesktopShellState(
          state, frame, platform, updateChannel, std::move(options),
          [] { return QDateTime::currentSecsSinceEpoch(); }, parent) {}

DesktopShellState::DesktopShellState(AppState& state, AppFrame& frame, Platform& platform,
                                     MethodChannel& updateChannel, ShellOptions options,
                                     ConnectionPanel::Clock now, QObject* parent)
    : QObject(parent), appState(state), frame(frame), platform(platform),
      updateChannel(updateChannel), options(std::move(options)),
      connectionPanel(*this, std::move(now)) {
    connect(&appState, &AppState::changed, this, &DesktopShellState::sessionChanged);
    // The logo follows the brightness in force, which the frame decides.
    connect(&frame, &AppFrame::changed, this, &DesktopShellState::changed);
    // The same reply goes back whatever the method is, even one that handleRunnerCall() ignores.
    updateChannel.setUiHandler([this](const QString& method, const QVariant&) {
        handleRunnerCall(method);
        return MethodChannel::Reply{true, {}, {}};
    });
    // The destructor does not cancel this callback, so it holds a QPointer: if the shell is gone
    // before the first frame, nothing happens.
    platform.afterFirstFrame([shell = QPointer<DesktopShellState>(this)] {
        if (shell)
            shell->setupDesktop();
    });
    // The timer keeps running while signed out, and each tick then passes without a request.
    connect(&inboxTimer, &QTimer::timeout, this, [this] {
        if (appState.signedIn())
            appState.inbox();
    });
    // The parameter of the same name was moved from in the initialiser list, so the period must be
    // read from the member through this->.
    inboxTimer.start(this->options.inboxPeriod);

    messageTimer.setSingleShot(true);
    connect(&messageTimer, &QTimer::timeout, this, [this] {
        transientMessage.clear();
        emit changed();
    });
}

// The channel's handler captures this and the platform holds this as its listener, so each is
// cleared before the shell goes; otherwise a late call would reach a destroyed object. The state
// is disconnected first, so no change runs sessionChanged() during the teardown.
DesktopShellState::~DesktopShellState() {
    disconnect(&appState, nullptr, this, nullptr);
    inboxTimer.stop();
    updateChannel.setUiHandler({});
    platform.setWindowListener(nullptr);
    platform.setTrayListener(nullptr);
}

QString DesktopShellState::figure(const QString& text) const {
    // A count keeps its order right to left ("99+", not "+99"); no count stays empty, so a
    // badge stays hidden.
    if (text.isEmpty() || !isRightToLeft(appState.language()))
        return text;
    return leftToRight(text);
}

QString DesktopShellState::t(std::string_view key) const {
    return copy::trText(key, appState.language());
}

// The path is appended as it stands, with no separator added, so callers bring their own leading
// slash, as in "/contact/".
bool DesktopShellState::open(const QString& path) {
    return platform.openUrl(QUrl(options.webOrigin + path));
}

bool DesktopShellState::openUrl(const QUrl& url) {
    return platform.openUrl(url);
}

bool DesktopShellState::copyText(const QString& text) {
    return platform.setClipboardText(text);
}

QString DesktopShellState::data(double bytes) const {
    return gibibytes(bytes);
}

// A null value goes on as an empty text. Whenever calendarDate() yields no date, the "unlimited"
// label is shown instead.
QString DesktopShellState::date(const Json& value) const {
    const QString text = value.is_null() ? QString() : QString::fromStdString(textOf(value));
    return calendarDate(text, QTimeZone::systemTimeZone()).value_or(t("unlimited"));
}

// Brings the window back from being minimised or hidden by onWindowClose(). Focus is asked for
// last, since a window that is not on screen cannot usefully take it.
void DesktopShellState::revealWindow() {
    if (platform.isWindowMinimised())
        platform.restoreWindow();
    platform.showWindow();
    platform.focusWindow();
}

void DesktopShellState::showMessage(const QString& text) {
    transientMessage = text;
    // Starting a running timer restarts it, so a second message replaces the first and still gets
    // its full duration.
    messageTimer.start(options.messageDuration);
    emit changed();
}

void DesktopShellState::setUpdateInProgress(bool inProgress) {
    updating = inProgress;
    emit changed();
}

QVariantList DesktopShellState::sections() const {
    QVariantList entries;
    for (int index = 0; index < kSectionCount; ++index) {
        // One key serves as both the icon's name and the copy key of the label. headerTitle() uses
        // the same key, so the header and the sidebar agree.
        const char* key = sectionKey(index);
        const bool notifications = index == static_cast<int>(Section::Notifications);
        entries.append(QVariantMap{
            {QStringLiteral("icon"), QString::fromLatin1(key)},
            {QStringLiteral("label"), t(key)},
            {QStringLiteral("selected"), index == section},
            {QStringLiteral("badge"),
             notifications ? figure(sidebarBadgeText(appState.unread())) : QString()},
            {QStringLiteral("badgeDescription"),
             notifications && appState.unread() > 0
                 ? t("unread_count").arg(sidebarBadgeText(appState.unread()))
                 : QString()},
        });
    }
    return entries;
}

QString DesktopShellState::productName() const {
    return QString::fromUtf8(product::kName);
}

QString DesktopShellState::version() const {
    return figure(QString::fromUtf8(product::kVersion));
}

QUrl DesktopShellState::logo() const {
    const QString file =
        frame.dark() ? QStringLiteral("logo-tq-dark.png") : QStringLiteral("logo-tq.png");
    return QUrl::fromLocalFile(options.assetFolder + u'/' + file);
}

QString DesktopShellState::headerTitle() const {
    return t(sectionKey(section));
}

QString DesktopShellState::bellBadge() const {
    return figure(bellBadgeText(appState.unread()));
}

// An empty count is returned as it is, so the bell has no description rather than a sentence with
// a gap in it.
QString DesktopShellState::bellDescription() const {
    const QString count = bellBadgeText(appState.unread());
    return count.isEmpty() ? count : t("unread_count").arg(count);
}

QString DesktopShellState::signedInText() const {
    return appState.signedIn() ? t("signed_in") : QString();
}

bool DesktopShellState::bellEnabled() const {
    return appState.signedIn();
}

QString DesktopShellState::themeButtonIcon() const {
    // The icon of the theme a press switches to.
    return QString::fromStdString(toggledTheme(appState.theme()));
}

QString DesktopShellState::themeButtonDescription() const {
    // The copy key is put together from the theme a press leads to: "dark" gives "switch_to_dark".
    return t("switch_to_" + toggledTheme(appState.theme()));
}

QString DesktopShellState::themeLabel() const {
    // Nothing before the agent has said which theme is in force.
    const std::string theme = appState.theme();
    // The theme's name doubles as the copy key, so only these three names reach t(); any other
    // leaves the label empty.
    if (!appState.loaded() || (theme != "light" && theme != "dark" && theme != "system"))
        return {};
    return t(theme);
}

bool DesktopShellState::busy() const {
    return appState.busy();
}

QString DesktopShellState::content() const {
    return contentName(contentFor(appState.loaded(), section, appState.signedIn()));
}

QString DesktopShellState::bannerText() const {
    const auto code = bannerCode(appState.lastError(), appState.snapshot());
    return code ? t(*code) : QString();
}

// An index outside the sections is ignored. Choosing the section already shown still emits
// changed() and, for notifications, asks for the inbox again.
void DesktopShellState::select(int index) {
    if (index < 0 || index >= kSectionCount)
        return;
    section = index;
    emit changed();
    if (index == static_cast<int>(Section::Notifications) && appState.signedIn())
        appState.inbox();
}

void DesktopShellState::openNotifications() {
    // select() shows this section to a signed-out user too and only leaves out the inbox request;
    // the bell does nothing at all.
    if (!bellEnabled())
        return; // the bell is disabled while signed out
    section = static_cast<int>(Section::Notifications);
    emit changed();
    appState.inbox();
}

// Sends the opposite theme together with the language in force. Nothing is changed locally: the
// button and the label read appState.theme(), so they follow once the state reports the new theme.
void DesktopShellState::toggleTheme() {
    Json data = Json::object();
    data["theme"] = toggledTheme(appState.theme());
    data["language"] = appState.language();
    appState.action("preferences", std::move(data));
}

void DesktopShellState::openSupport() {
    open(QStringLiteral("/contact/"));
}

void DesktopShellState::refresh() {
    appState.refresh();
}

void DesktopShellState::sessionChanged() {
    const Json& event = memberOrNull(appState.snapshot(), "login_event");
    // A null event is passed over without clearing lastLoginEvent, so the same event coming back
    // after a gap does not count as new.
    if (!event.is_null() && event != lastLoginEvent) {
        // The decision needs the previous event, so it is made before lastLoginEvent is
        // overwritten.
        const bool reveal = loginEventReveals(lastLoginEvent, event,
                                              textMember(appState.snapshot(), "login_state", ""));
        lastLoginEvent = event;
        if (reveal)
            revealWindow();
    }
    const bool signedIn = appState.signedIn();
    // Only the step from signed out to signed in fetches the inbox. The new value is stored first,
    // so a changed() that arrives during the request finds no step and does not ask again.
    if (signedIn != lastSignedIn) {
        lastSignedIn = signedIn;
        if (signedIn)
            appState.inbox();
    }
    // Emitted even when neither check above found anything, because the getters also read other
    // parts of the state.
    emit changed();
}

// The keys must match the ones onTrayMenuItemClick() compares against. The menu is handed over
// once, in setupTray(), and its labels do not depend on the language.
std::vector<TrayMenuItem> DesktopShellState::trayMenu() {
    return {
        {QStringLiteral("open"), QStringLiteral("Travaline")},
        {QStringLiteral("disconnect"), QStringLiteral("Disconnect")},
        {{}, {}},
        {QStringLiteral("quit"), QStringLiteral("Close window")},
    };
}

// Each step runs only when the one before it succeeded. The close button is intercepted last,
// so a desktop without a notification area keeps a window that really closes.
void DesktopShellState::setupDesktop() {
    const bool windowReady =
        platform.initialiseWindow() && platform.setWindowTitle(AppFrame::title()) &&
        platform.setWindowMinimumSize(kMinimumWindowSize) && platform.setWindowSize(kWindowSize) &&
        platform.centreWindow() && platform.setWindowListener(this);
    // After a failure the tray setup is never queued, so closing is not intercepted either. A
    // success marker can only come from setupTray(), so one pass never writes both.
    if (!windowReady) {
        markers::write(markers::kDesktopInitializationFailed);
        return;
    }
    // The window's steps stay in the first frame's handlers, where the window is revealed only
    // once they are done, at the size they give it. Making the tray icon takes a round trip to
    // the notification area, so it waits behind the reveal: the window shows that much sooner.
    QMetaObject::invokeMethod(this, &DesktopShellState::setupTray, Qt::QueuedConnection);
}

void DesktopShellState::setupTray() {
    const QString title = AppFrame::title();
    // The listener is in place before the icon appears, so the first click on it is not lost.
    const bool ready = platform.setTrayListener(this) &&
                       platform.setTrayIcon(options.assetFolder + QStringLiteral("/tray.ico")) &&
                       platform.setTrayTooltip(title) && platform.setTrayMenu(trayMenu()) &&
                       platform.setCloseIntercepted(true);
    markers::write(ready ? markers::kDesktopReady : markers::kDesktopInitializationFailed);
}

void DesktopShellState::onWindowClose() {
    // Closing only hides the window; the process lives on, and the tray icon or its "open" entry
    // brings the window back.
    platform.hideWindow();
}

void DesktopShellState::onTrayIconMouseDown() {
    revealWindow();
}

void DesktopShellState::onTrayMenuItemClick(const QString& key) {
    if (key == u"open") {
        revealWindow();
    } else if (key == u"disconnect") {
        appState.action("disconnect");
    } else if (key == u"quit") {
        // The agent keeps running; only this process ends.
        platform.removeTrayIcon();
        platform.exitProcess(0);
    }
}

void DesktopShellState::handleRunnerCall(const QString& method) {
    if (method == u"shutdownForUpdate") {
        // The returned task is dropped on purpose: a QCoro task starts at once and runs on without
        // being awaited.
        shutDownForUpdate(appState.agent, platform);
    } else if (method == u"updateClosed") {
        // Only this call clears the flag here; updateFailed shows its message and leaves the flag
        // as it was.
        setUpdateInProgress(false);
    } else if (method == u"updateFailed") {
        showMessage(t("update_failed"));
    }
}

} // namespace travaline
