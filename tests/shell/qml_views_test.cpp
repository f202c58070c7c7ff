#include "qml_views.h"

#include "shell/shell_types.h"

#include <QDirIterator>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTest>
#include <private/qqmlmetatype_p.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace travaline {
namespace {

using testing::click;
using testing::find;
using testing::run;
using testing::Views;

QString errorsOf(const QQmlComponent& component) {
    QString text;
    for (const QQmlError& error : component.errors())
        text += error.toString() + u'\n';
    return text;
}

TEST(QmlViews, EveryComponentLoads) {
    Views::instance();
    QQmlEngine engine;
    for (const char* file :
         {"AppDialog", "Badge", "ButtonContent", "DialogBody", "ErrorBanner", "FilledButton",
          "Glyph", "GlyphButton", "MetricColumn", "OutlinedButton", "SegmentedButton", "Snackbar",
          "Spinner", "SpinnerRing", "TextButton"}) {
        QQmlComponent component(
            &engine, viewUrl(QStringLiteral("components/%1.qml").arg(QString::fromLatin1(file))));
        std::unique_ptr<QObject> object(component.create());
        EXPECT_TRUE(object) << file << ": " << errorsOf(component).toStdString();
    }
}

// The views come compiled at build time: the engine finds every file of the module compiled
// into the program, so none is compiled from its source when the client starts.
TEST(QmlViews, EveryViewIsCompiledIntoTheProgram) {
    const QString module = viewUrl(QString()).path();
    QDirIterator files(u':' + module, {QStringLiteral("*.qml"), QStringLiteral("*.js")},
                       QDir::Files, QDirIterator::Subdirectories);
    int compiled = 0;
    while (files.hasNext()) {
        const QUrl view(QStringLiteral("qrc") + files.next());
        auto error = QQmlMetaType::CachedUnitLookupError::NoError;
        EXPECT_TRUE(QQmlMetaType::findCachedCompilationUnit(view, &error))
            << view.toString().toStdString() << " is compiled from source, error "
            << static_cast<int>(error);
        ++compiled;
    }
    // The 30 files of ui/qml at least: none was left out of the module.
    EXPECT_GE(compiled, 30);
}

// The client loads this file while its window is made; a fault in it would go unseen, costing
// only start-up time.
TEST(QmlViews, TheToolkitPreloadLoads) {
    Views::instance();
    QQmlEngine engine;
    QQmlComponent component(&engine, viewUrl(QStringLiteral("ToolkitPreload.qml")));
    std::unique_ptr<QObject> object(component.create());
    EXPECT_TRUE(object) << errorsOf(component).toStdString();
}

// Only a state that was never read shows what comes before the first snapshot, so this view
// is bound to a shell of its own over the shared agent.
TEST(QmlViews, TheRootViewShowsOnlyTheSpinnerUntilTheFirstSnapshot) {
    Views& views = Views::instance();
    AppState unread{views.agent};
    testing::FakePlatform platform;
    AppFrame frame{unread, platform, std::chrono::milliseconds(0)};
    DesktopShellState shell{unread, frame, platform,
                            MethodChannel::named(QStringLiteral("qml-views-test-unread")),
                            ShellOptions::product()};
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1040, 720);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)}});
    view.setSource(viewUrl(QStringLiteral("TravalineApp.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();

    auto* bell = qobject_cast<QQuickItem*>(find(view, "notification-bell"));
    QObject* content = find(view, "section-content");
    ASSERT_TRUE(bell);
    ASSERT_TRUE(content);
    EXPECT_FALSE(bell->isEnabled());
    EXPECT_EQ(shell.content(), "spinner");
    EXPECT_TRUE(content->property("item").value<QObject*>());
    EXPECT_FALSE(find(view, "connect-button"));
    EXPECT_FALSE(find(view, "sign-in"));
}

TEST(QmlViews, TheRootViewBindsToTheShell) {
    Views& views = Views::instance();
    testing::patchAgent(views, {{"signed_in", false}, {"language", "en"}});
    views.shell.select(0);
    auto view = testing::showRootView(views);
    ASSERT_TRUE(view);
    auto* bell = qobject_cast<QQuickItem*>(find(*view, "notification-bell"));
    auto* sidebar = qobject_cast<QQuickItem*>(find(*view, "sidebar"));
    ASSERT_TRUE(bell);
    ASSERT_TRUE(sidebar);
    auto sidebarLeft = [&] { return sidebar->mapToScene(QPointF(0, 0)).x(); };
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebarLeft() == 0; }, 2000)) << sidebarLeft();
    // Signed out: the bell is off and the sign-in screen shows.
    EXPECT_FALSE(bell->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-in") != nullptr; }, 2000));

    const long inboxesBefore = views.sim.count("inbox");
    testing::patchAgent(views, {{"signed_in", true}, {"language", "fa"}});
    EXPECT_TRUE(bell->isEnabled());
    // Signed in, the connection section shows its panel.
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(*view, "connect-button") != nullptr; }, 2000));
    // Persian: the row is mirrored and the sidebar stands on the right.
    EXPECT_TRUE(QTest::qWaitFor([&] { return sidebarLeft() == 1040 - 210; }, 2000))
        << sidebarLeft();
    // Becoming signed in loads the inbox; the wait also lets that request end within the test.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return views.sim.count("inbox") > inboxesBefore && views.state.inboxScope(); },
        2000));
}

// The inbox list scrolls on its own, so its panel takes the height that shows in the content
// area, less the error banner while there is one.
TEST(QmlViews, TheNotificationsPanelTakesTheHeightThatShows) {
    Views& views = Views::instance();
    auto view = testing::showRootView(views);
    ASSERT_TRUE(view);
    // Whatever state earlier tests left the shared agent in, this one is signed in.
    testing::patchAgent(views, {{"signed_in", true}, {"error", nullptr}});
    views.shell.select(2);
    QObject* content = find(*view, "section-content");
    auto* banner = qobject_cast<QQuickItem*>(find(*view, "error-banner"));
    ASSERT_TRUE(content);
    ASSERT_TRUE(banner);
    const auto panelHeight = [&] {
        auto* panel = content->property("item").value<QQuickItem*>();
        // Of the panels, only the notifications panel is told its height.
        return panel && panel->property("availableHeight").isValid() ? panel->height() : -1;
    };
    // 720 less the header (72), the divider (1), the busy bar's slot (2) and two margins of 28.
    EXPECT_TRUE(QTest::qWaitFor([&] { return panelHeight() == 589; }, 2000)) << panelHeight();
    EXPECT_FALSE(banner->isVisible());

    testing::patchAgent(views, {{"error", "rate_limited"}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return banner->isVisible(); }, 2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return panelHeight() == 589 - banner->height() - 16; }, 2000))
        << panelHeight() << " with a banner of " << banner->height();

    testing::patchAgent(views, {{"error", nullptr}});
    views.shell.select(0);
}

TEST(QmlViews, ThePanelsDialogsAndMessagesWork) {
    Views& views = Views::instance();
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1040, 720);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&views.shell)}});
    view.setSource(viewUrl(QStringLiteral("TravalineApp.qml")));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    testing::patchAgent(views, {{"signed_in", true}, {"language", "fa"}});
    ASSERT_TRUE(views.state.signedIn());

    // The account panel: the report is copied and announced at the bottom.
    views.shell.select(1);
    ASSERT_TRUE(click(find(view, "copy-diagnostics")));
    EXPECT_TRUE(views.platform.calls.back() == "setClipboardText");
    EXPECT_EQ(views.shell.message(), views.shell.t("copied"));

    // Sign-out asks first; dismissing the question is a no.
    QObject* dialog = find(view, "sign-out-dialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(click(find(view, "sign-out")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 2000));
    EXPECT_EQ(dialog->property("title").toString(), views.shell.t("confirm_logout"));
    QTest::keyClick(&view, Qt::Key_Escape);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 2000));
    QTest::qWait(100);
    EXPECT_TRUE(views.state.signedIn());
    const auto commands = views.sim.commands();
    EXPECT_EQ(std::count(commands.begin(), commands.end(), "logout"), 0);

    // Settings: the licences page opens over the screen with the logo of the moment.
    views.shell.select(3);
    QObject* field = find(view, "language-field");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->property("currentText").toString(),
              views.shell.settings()
                  ->languages()[views.shell.settings()->languageIndex()]
                  .toMap()[QStringLiteral("label")]
                  .toString());
    ASSERT_TRUE(click(find(view, "open-licences")));
    QObject* page = find(view, "licences-page");
    ASSERT_TRUE(page);
    EXPECT_TRUE(QTest::qWaitFor([&] { return page->property("opened").toBool(); }, 2000));
    EXPECT_EQ(page->property("logo").toUrl(), views.shell.logo());
    EXPECT_EQ(page->property("licences").toList().size(), 4);
    ASSERT_TRUE(click(find(view, "licences-back")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page->property("visible").toBool(); }, 2000));

    // Back on the account panel, a yes signs out and the sign-in screen follows.
    views.shell.select(1);
    dialog = find(view, "sign-out-dialog");
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(click(find(view, "sign-out")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 2000));
    dialog->setProperty("answeredYes", true);
    QMetaObject::invokeMethod(dialog, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !views.state.signedIn(); }, 3000));
    EXPECT_EQ(views.shell.content(), "login");
    EXPECT_TRUE(QTest::qWaitFor([&] { return find(view, "sign-in") != nullptr; }, 2000));
}

} // namespace
} // namespace travaline
