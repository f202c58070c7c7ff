#include "qml_views.h"

#include "copy/copy.h"

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace travaline {
namespace {

using testing::click;
using testing::find;
using testing::patchAgent;
using testing::run;
using testing::showRootView;
using testing::Views;

Json signedIn(const char* language) {
    return {{"signed_in", true}, {"language", language},
            {"theme", "light"},  {"connection", {{"state", "disconnected"}, {"mode", "tunnel"}}},
            {"error", nullptr},  {"inbox", {{"messages", Json::array()}, {"release", nullptr}}}};
}

QString accessibleName(QQuickItem* item) {
    QAccessibleInterface* access = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return access ? access->text(QAccessible::Name) : QString();
}

QAccessible::Role accessibleRole(QQuickItem* item) {
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(item);
    return access ? access->role() : QAccessible::NoRole;
}

// The roles a control may take, by the kind of control it is built on; empty for an item that
// is no control. A busy spinner needs no name: it shows that something runs, not what.
struct Expected {
    std::set<QAccessible::Role> roles;
    bool named = true;
};
Expected expectedOf(const QQuickItem* item) {
    const bool tapped = std::ranges::any_of(
        item->children(), [](const QObject* child) { return child->inherits("QQuickTapHandler"); });
    if (item->inherits("QQuickAbstractButton") || item->inherits("QQuickMouseArea") || tapped)
        return {{QAccessible::Button, QAccessible::RadioButton, QAccessible::CheckBox,
                 QAccessible::Link, QAccessible::ListItem}};
    if (item->inherits("QQuickComboBox"))
        return {{QAccessible::ComboBox}};
    if (item->inherits("QQuickProgressBar"))
        return {{QAccessible::ProgressBar}};
    if (item->inherits("QQuickBusyIndicator"))
        return {{QAccessible::Indicator, QAccessible::ProgressBar, QAccessible::Animation}, false};
    return {};
}

// The items under `root` that show, in the order of the tree.
QList<QQuickItem*> shownItems(QQuickItem* root) {
    QList<QQuickItem*> items;
    if (!root->isVisible())
        return items;
    items << root;
    for (QQuickItem* child : root->childItems())
        items << shownItems(child);
    return items;
}

// Every shown control under `root` without a name from `names` or without a fitting role.
void collectFaults(QQuickItem* root, const std::set<QString>& names, QStringList& faults) {
    if (!root->isVisible())
        return;
    const Expected expected = expectedOf(root);
    if (!expected.roles.empty()) {
        const QString name = accessibleName(root);
        const QString where = QStringLiteral("%1 %2 \"%3\"")
                                  .arg(QString::fromLatin1(root->metaObject()->className()),
                                       root->objectName(), name);
        if (!expected.roles.contains(accessibleRole(root)))
            faults << where + QStringLiteral(": role %1").arg(accessibleRole(root));
        if (expected.named && !names.contains(name))
            faults << where + QStringLiteral(": no name in the language");
    }
    for (QQuickItem* child : root->childItems())
        collectFaults(child, names, faults);
}

class AccessibleViews : public ::testing::TestWithParam<const char*> {
protected:
    static void SetUpTestSuite() {
        // As when a screen reader runs: the controls fill in their roles and names.
        QAccessible::setActive(true);
    }

    // A sign-in starts an inbox request; it ends within the test, so none outlives it.
    void TearDown() override {
        if (views.state.signedIn()) {
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return views.state.inboxScope().has_value(); }, 3000));
        }
    }

    // Every text of the catalogue in the language under test, and the texts the agent and the
    // licences bring, which stay as they are.
    std::set<QString> namesInTheLanguage() const {
        std::set<QString> names;
        for (const auto& row : copy::catalogue)
            names.insert(views.shell.t(row.key));
        for (const QVariant& licence : views.shell.settings()->licences())
            names.insert(licence.toMap()[QStringLiteral("name")].toString());
        names.insert(QString::fromUtf8(messageTitle()));
        // The update offer is titled with the product and the release's version.
        names.insert(QStringLiteral("Travaline 0.1.9"));
        return names;
    }

    // The panel of a section, once the one it replaces has gone.
    void showSection(int section) {
        views.shell.select(section);
        QTest::qWait(50);
    }

    const char* messageTitle() const {
        return std::string_view(GetParam()) == "ar" ? "صيانة مجدولة" : "Scheduled maintenance";
    }

    void checkScreen(QQuickView& view, const char* screen) {
        QStringList faults;
        collectFaults(view.contentItem(), namesInTheLanguage(), faults);
        EXPECT_TRUE(faults.isEmpty()) << screen << ":\n" << faults.join(u'\n').toStdString();
    }

    Views& views = Views::instance();
};

TEST_P(AccessibleViews, EveryControlOnEveryScreenHasANameAndARoleInTheLanguage) {
    Json state = signedIn(GetParam());
    state["error"] = "rate_limited";
    state["inbox"]["messages"] =
        Json::array({{{"id", "m1"}, {"kind", "news"}, {"title", messageTitle()}, {"body", "…"}}});
    state["inbox"]["release"] = {{"version", "0.1.9"}, {"build", 12}};
    patchAgent(views, state);
    auto view = showRootView(views);
    ASSERT_TRUE(view);

    showSection(0);
    checkScreen(*view, "connection");
    // The banner is read out as a notification with its text; the busy bar as a progress bar.
    auto* banner = qobject_cast<QQuickItem*>(find(*view, "error-banner"));
    ASSERT_TRUE(banner && banner->isVisible());
    EXPECT_EQ(accessibleRole(banner), QAccessible::Notification);
    EXPECT_EQ(accessibleName(banner), views.shell.t("rate_limited"));
    EXPECT_EQ(accessibleRole(qobject_cast<QQuickItem*>(find(*view, "busy-bar"))),
              QAccessible::ProgressBar);

    showSection(1);
    QObject* dialog = find(*view, "sign-out-dialog");
    ASSERT_TRUE(click(find(*view, "sign-out")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 2000));
    checkScreen(*view, "account with the sign-out question");
    QMetaObject::invokeMethod(dialog, "close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 2000));

    showSection(2); // which loads the inbox
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto* list = find(*view, "notifications-list");
            return list && list->property("count").toInt() == 2;
        },
        2000));
    QTest::qWait(50);
    checkScreen(*view, "notifications");

    showSection(3);
    checkScreen(*view, "settings");
    QObject* page = find(*view, "licences-page");
    ASSERT_TRUE(click(find(*view, "open-licences")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->property("opened").toBool(); }, 2000));
    checkScreen(*view, "licences");
    QMetaObject::invokeMethod(page, "close");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->property("visible").toBool(); }, 2000));

    Json signedOut = signedIn(GetParam());
    signedOut["signed_in"] = false;
    patchAgent(views, signedOut);
    showSection(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-in") != nullptr; }, 2000));
    checkScreen(*view, "sign-in");
}

QAccessible::State accessibleState(QQuickItem* item) {
    QAccessibleInterface* access = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return access ? access->state() : QAccessible::State();
}

// The items under `root` of this role, in the order of the tree.
QList<QQuickItem*> itemsOfRole(QQuickItem* root, QAccessible::Role role) {
    QList<QQuickItem*> found;
    for (QQuickItem* item : shownItems(root)) {
        if (QAccessible::queryAccessibleInterface(item) && accessibleRole(item) == role)
            found << item;
    }
    return found;
}

// The radio buttons among the items: the sidebar's sections (built on tab buttons), or the
// choices of the page shown.
QList<QQuickItem*> radios(QQuickItem* root, bool sections) {
    QList<QQuickItem*> found = itemsOfRole(root, QAccessible::RadioButton);
    found.removeIf(
        [&](const QQuickItem* item) { return item->inherits("QQuickTabButton") != sections; });
    return found;
}

// What a reader needs beyond names: the section shown and the current choice checked whenever
// a selector shows, and controls that do nothing heard as off.
TEST_P(AccessibleViews, ChoicesAreCheckedSectionsSelectedAndOffControlsDisabled) {
    patchAgent(views, signedIn(GetParam()));
    auto view = showRootView(views);
    ASSERT_TRUE(view);
    auto namesOf = [](const QList<QQuickItem*>& items, auto state) {
        QStringList names;
        for (QQuickItem* item : items) {
            if (state(accessibleState(item)))
                names << accessibleName(item);
        }
        return names;
    };
    auto checked = [](const QAccessible::State& state) { return bool(state.checked); };
    auto disabled = [](const QAccessible::State& state) { return bool(state.disabled); };

    for (int pass = 0; pass < 2; ++pass) { // and again when the section is shown again
        showSection(0);
        const auto sections = radios(view->contentItem(), true);
        EXPECT_EQ(sections.size(), 4);
        EXPECT_EQ(namesOf(sections, checked), QStringList{views.shell.t("connect")});
        const auto modes = radios(view->contentItem(), false);
        EXPECT_EQ(namesOf(modes, checked), QStringList{views.shell.t("mode_tunnel")});
        EXPECT_TRUE(namesOf(modes, disabled).isEmpty());
        EXPECT_EQ(itemsOfRole(view->contentItem(), QAccessible::Link).size(), 1);

        showSection(3);
        const auto themes = radios(view->contentItem(), false);
        EXPECT_EQ(namesOf(themes, checked), QStringList{views.shell.t("light")});
        EXPECT_EQ(namesOf(radios(view->contentItem(), true), checked),
                  QStringList{views.shell.t("settings")});
    }
    auto* bell = qobject_cast<QQuickItem*>(find(*view, "notification-bell"));
    EXPECT_FALSE(accessibleState(bell).disabled);
    // The theme button says what a press does.
    QAccessibleInterface* theme = QAccessible::queryAccessibleInterface(
        qobject_cast<QQuickItem*>(find(*view, "theme-button")));
    EXPECT_EQ(theme->text(QAccessible::Description), views.shell.t("switch_to_dark"));

    // While an action runs the selector and the connect button are off, yet keep their place.
    showSection(0);
    auto* button = qobject_cast<QQuickItem*>(find(*view, "connect-button"));
    ASSERT_TRUE(button);
    EXPECT_FALSE(accessibleState(button).disabled);
    views.shell.connection()->pressButton();
    ASSERT_TRUE(QTest::qWaitFor([&] { return views.state.busy(); }, 2000));
    EXPECT_TRUE(accessibleState(button).disabled);
    const auto modes = radios(view->contentItem(), false);
    EXPECT_EQ(namesOf(modes, disabled).size(), modes.size());
    EXPECT_EQ(namesOf(modes, checked), QStringList{views.shell.t("mode_tunnel")});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !views.state.busy(); }, 5000));
    EXPECT_FALSE(accessibleState(button).disabled);

    // Signed out, the bell is off.
    Json signedOut = signedIn(GetParam());
    signedOut["signed_in"] = false;
    patchAgent(views, signedOut);
    ASSERT_TRUE(QTest::qWaitFor([&] { return accessibleState(bell).disabled; }, 2000));
}

// Icons that point somewhere turn round right to left; the others keep their drawing.
TEST_P(AccessibleViews, DirectionalIconsAreMirroredRightToLeft) {
    patchAgent(views, signedIn(GetParam()));
    auto view = showRootView(views);
    ASSERT_TRUE(view);
    const bool rightToLeft = std::string_view(GetParam()) == "ar";

    showSection(1);
    auto expectMirrored = [&](const char* name, bool mirrored) {
        int shown = 0;
        for (QQuickItem* glyph : shownItems(view->contentItem())) {
            if (glyph->property("mirrored").isValid() &&
                glyph->property("name").toString() == QLatin1String(name)) {
                ++shown;
                EXPECT_EQ(glyph->property("mirrored").toBool(), mirrored) << name;
            }
        }
        EXPECT_GT(shown, 0) << name;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-out") != nullptr; }, 2000));
    expectMirrored("logout", rightToLeft);
    expectMirrored("notifications", false);
    expectMirrored("dark", false);
    expectMirrored("refresh", false);

    showSection(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "open-licences") != nullptr; }, 2000));
    QPointer<QObject> page = find(*view, "licences-page");
    ASSERT_TRUE(page);
    ASSERT_TRUE(click(find(*view, "open-licences")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return page && page->property("opened").toBool(); }, 2000));
    expectMirrored("back", rightToLeft);
    expectMirrored("expand", false);
    QMetaObject::invokeMethod(page, "close");
}

// The keyboard: Tab and Shift+Tab in reading order, Enter and Space, Escape, a visible ring.
class KeyboardViews : public AccessibleViews {
protected:
    void SetUp() override {
        patchAgent(views, signedIn(GetParam()));
        view = showRootView(views);
        ASSERT_TRUE(view);
        view->requestActivate();
        ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    }

    QQuickItem* focused() const { return view->activeFocusItem(); }

    // The name of the focused control, which must show its focus ring.
    QString focusedName() const {
        QQuickItem* item = focused();
        auto* ring = item ? item->findChild<QQuickItem*>(QStringLiteral("focus-ring")) : nullptr;
        EXPECT_TRUE(ring && ring->isVisible())
            << "no focus ring on " << accessibleName(item).toStdString();
        return accessibleName(item);
    }

    // Presses the key and answers the name of the control the focus lands on.
    QString press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(view.get(), key, modifiers);
        return focusedName();
    }

    // Tabs on until the control of this name has the focus.
    bool tabTo(const QString& name) {
        for (int step = 0; step < 20; ++step) {
            if (press(Qt::Key_Tab) == name)
                return true;
        }
        return false;
    }

    QString t(std::string_view key) const { return views.shell.t(key); }

    std::unique_ptr<QQuickView> view;
};

TEST_P(KeyboardViews, TabFollowsTheReadingOrderBothWays) {
    showSection(0);
    // Sidebar, header, then the content, in the reading order of the language: right to left
    // the same order runs from the right edge. The mode choice is one stop, on the current mode.
    const QStringList order{t("connect"),    t("account"),     t("notifications"),
                            t("settings"),   t("support"),     t("notifications"),
                            t("appearance"), t("mode_tunnel"), t("connect")};
    QStringList forward;
    for (qsizetype step = 0; step <= order.size(); ++step)
        forward << press(Qt::Key_Tab);
    EXPECT_EQ(forward, order + QStringList{order.first()});

    QStringList backward;
    for (qsizetype step = 0; step < order.size(); ++step)
        backward << press(Qt::Key_Backtab, Qt::ShiftModifier);
    QStringList reversed = order;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(backward, reversed);
}

TEST_P(KeyboardViews, EnterAndSpaceActivate) {
    showSection(0);
    EXPECT_EQ(press(Qt::Key_Tab), t("connect"));
    EXPECT_EQ(press(Qt::Key_Tab), t("account"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_EQ(views.shell.selectedSection(), 1);
    EXPECT_EQ(press(Qt::Key_Tab), t("notifications"));
    EXPECT_EQ(press(Qt::Key_Tab), t("settings"));
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_EQ(views.shell.selectedSection(), 3);

    // On the connection panel the arrow towards the next segment (leftwards right to left)
    // moves to it, Space chooses it, and the focus stays there while the choice is carried out.
    showSection(0);
    ASSERT_TRUE(tabTo(t("mode_tunnel")));
    const bool rightToLeft = std::string_view(GetParam()) == "ar";
    EXPECT_EQ(press(rightToLeft ? Qt::Key_Left : Qt::Key_Right), t("mode_proxy"));
    const long modes = views.sim.count("connection_mode");
    QTest::keyClick(view.get(), Qt::Key_Space);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return views.sim.count("connection_mode") == modes + 1; }, 3000));
    EXPECT_EQ(focusedName(), t("mode_proxy"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !views.state.busy(); }, 3000));
    EXPECT_EQ(focusedName(), t("mode_proxy"));
    EXPECT_EQ(press(Qt::Key_Tab), t("connect"));
    const long connects = views.sim.count("connect");
    QTest::keyClick(view.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return views.sim.count("connect") == connects + 1; }, 3000));

    // Enter opens the language list, the arrows move through it, Escape closes it unchosen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !views.state.busy(); }, 3000));
    showSection(3);
    auto* field = qobject_cast<QQuickItem*>(find(*view, "language-field"));
    ASSERT_TRUE(field);
    field->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), field);
    const long preferences = views.sim.count("preferences");
    QTest::keyClick(view.get(), Qt::Key_Return);
    auto* list = field->property("popup").value<QObject*>();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->property("opened").toBool(); }, 2000));
    const int from = field->property("currentIndex").toInt();
    const bool last = from == field->property("count").toInt() - 1;
    QTest::keyClick(view.get(), last ? Qt::Key_Up : Qt::Key_Down);
    EXPECT_EQ(field->property("highlightedIndex").toInt(), last ? from - 1 : from + 1);
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !list->property("visible").toBool(); }, 2000));
    EXPECT_EQ(views.sim.count("preferences"), preferences);
    EXPECT_EQ(focused(), field);
}

TEST_P(KeyboardViews, EscapeClosesTheSignOutQuestionAndTheLicencesAndFocusComesBack) {
    showSection(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-out") != nullptr; }, 2000));
    auto* signOut = qobject_cast<QQuickItem*>(find(*view, "sign-out"));
    signOut->forceActiveFocus(Qt::TabFocusReason);
    QObject* dialog = find(*view, "sign-out-dialog");
    const long logouts = views.sim.count("logout");
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 2000));
    // The keyboard is on the safe answer, and Tab stays among the dialog's answers.
    EXPECT_EQ(focusedName(), t("cancel"));
    EXPECT_EQ(press(Qt::Key_Tab), t("logout"));
    EXPECT_EQ(press(Qt::Key_Tab), t("cancel"));
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog->property("visible").toBool(); }, 2000));
    QTest::qWait(100);
    EXPECT_EQ(views.sim.count("logout"), logouts);
    EXPECT_TRUE(views.state.signedIn());
    EXPECT_EQ(focused(), signOut);

    showSection(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "open-licences") != nullptr; }, 2000));
    auto* open = qobject_cast<QQuickItem*>(find(*view, "open-licences"));
    open->forceActiveFocus(Qt::TabFocusReason);
    QObject* page = find(*view, "licences-page");
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->property("opened").toBool(); }, 2000));
    // The way back reads as the way back to where it leads; Enter opens a licence's text.
    EXPECT_EQ(focusedName(), t("back_to_settings"));
    const QString first =
        views.shell.settings()->licences().first().toMap()[QStringLiteral("name")].toString();
    EXPECT_EQ(press(Qt::Key_Tab), first);
    QQuickItem* row = focused();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(row)->state().collapsed);
    QTest::keyClick(view.get(), Qt::Key_Return);
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(row)->state().expanded);
    // Tab goes into the open text, then on to every further licence.
    EXPECT_EQ(press(Qt::Key_Tab), first);
    EXPECT_TRUE(focused()->inherits("QQuickTextEdit"));
    const auto licences = views.shell.settings()->licences();
    for (qsizetype next = 1; next < licences.size(); ++next)
        EXPECT_EQ(press(Qt::Key_Tab), licences[next].toMap()[QStringLiteral("name")].toString());
    QTest::keyClick(view.get(), Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page->property("visible").toBool(); }, 2000));
    // The focus is back where the keyboard left, with its ring.
    EXPECT_EQ(focused(), open);
    EXPECT_EQ(focusedName(), t("licenses"));
}

// Signing out from the keyboard leaves the focus on the sign-in button, not at the window's
// top, and signing in leaves it on the first control of the connection panel.
TEST_P(KeyboardViews, SigningInAndOutKeepsTheFocusInTheContent) {
    showSection(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-out") != nullptr; }, 2000));
    qobject_cast<QQuickItem*>(find(*view, "sign-out"))->forceActiveFocus(Qt::TabFocusReason);
    QObject* dialog = find(*view, "sign-out-dialog");
    QTest::keyClick(view.get(), Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->property("opened").toBool(); }, 2000));
    EXPECT_EQ(press(Qt::Key_Tab), t("logout"));
    QTest::keyClick(view.get(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-in") != nullptr; }, 3000));
    EXPECT_EQ(focused(), qobject_cast<QQuickItem*>(find(*view, "sign-in")));
    EXPECT_FALSE(focusedName().isEmpty());

    patchAgent(views, signedIn(GetParam()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-out") != nullptr; }, 3000));
    EXPECT_EQ(focused(), qobject_cast<QQuickItem*>(find(*view, "copy-diagnostics")));
    EXPECT_FALSE(focusedName().isEmpty());
}

// Focus the pointer gave moves on to the new panel without the ring the keyboard would show.
TEST_P(KeyboardViews, FocusFromThePointerMovesOnWithoutItsRing) {
    showSection(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-out") != nullptr; }, 2000));
    qobject_cast<QQuickItem*>(find(*view, "sign-out"))->forceActiveFocus(Qt::MouseFocusReason);
    patchAgent(views, {{"signed_in", false}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return find(*view, "sign-in") != nullptr; }, 3000));
    auto* signIn = qobject_cast<QQuickItem*>(find(*view, "sign-in"));
    EXPECT_EQ(focused(), signIn);
    auto* ring = signIn->findChild<QQuickItem*>(QStringLiteral("focus-ring"));
    ASSERT_TRUE(ring);
    EXPECT_FALSE(ring->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Languages, AccessibleViews, ::testing::Values("en", "ar"));
INSTANTIATE_TEST_SUITE_P(Languages, KeyboardViews, ::testing::Values("en", "ar"));

} // namespace
} // namespace travaline
