#include "qml_views.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

#include <gtest/gtest.h>

#include <array>

namespace travaline {
namespace {

using testing::find;
using testing::Views;

QQuickItem* item(QQuickView& view, const char* name) {
    return qobject_cast<QQuickItem*>(find(view, name));
}

QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

QPoint centreOf(const QQuickItem* item) {
    return sceneRect(item).center().toPoint();
}

// The first text item under `root`, depth first, whose text is `text`.
QQuickItem* textItem(QQuickItem* root, const QString& text) {
    if (root->inherits("QQuickText") && root->property("text").toString() == text)
        return root;
    for (QQuickItem* child : root->childItems()) {
        if (QQuickItem* found = textItem(child, text))
            return found;
    }
    return nullptr;
}

int pixelSizeOf(const QQuickItem* text) {
    return text->property("font").value<QFont>().pixelSize();
}

// A pending action refuses presses, but the button keeps the colour of its state: only the
// pointer (and the keyboard and the accessible state) say that it cannot be pressed.
TEST(QmlVisuals, TheConnectButtonKeepsItsFillWhenItRefusesPresses) {
    Views& views = Views::instance();
    testing::patchAgent(views, {{"signed_in", true},
                                {"language", "en"},
                                {"connection", {{"state", "disconnected"}}},
                                {"account", {{"access", {{"allowed", false}}}}}});
    views.shell.select(0);
    auto view = testing::showRootView(views);
    ASSERT_TRUE(view);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
    QQuickItem* button = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (button = item(*view, "connect-button")); }, 2000));
    QQuickItem* fill = item(*view, "connect-button-fill");
    ASSERT_TRUE(fill);
    // Refused, not disabled: the keyboard's focus stays on it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !button->property("available").toBool(); }, 2000));
    EXPECT_TRUE(button->isEnabled());

    EXPECT_EQ(fill->property("color").value<QColor>(), views.frame.theme()->primary());
    QTest::mouseMove(view.get(), centreOf(button));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->cursor().shape() == Qt::ForbiddenCursor; }, 1000))
        << view->cursor().shape();

    testing::patchAgent(views, {{"account", {{"access", {{"allowed", true}}}}}});
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->property("available").toBool(); }, 2000));
    EXPECT_EQ(fill->property("color").value<QColor>(), views.frame.theme()->primary());
    QTest::mouseMove(view.get(), centreOf(button) + QPoint(1, 1));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return view->cursor().shape() != Qt::ForbiddenCursor; }, 1000));
}

// Every size of the design is read as logical pixels, so the scale keeps its order on screen.
TEST(QmlVisuals, TheConnectionPanelsTypeKeepsItsHierarchy) {
    Views& views = Views::instance();
    testing::patchAgent(views, {{"signed_in", true},
                                {"language", "en"},
                                {"connection", {{"state", "disconnected"}}},
                                {"account", {{"access", {{"allowed", true}}}}}});
    views.shell.select(0);
    auto view = testing::showRootView(views);
    ASSERT_TRUE(view);
    QQuickItem* status = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (status = item(*view, "connection-status")); }, 2000));
    QQuickItem* value = item(*view, "metric-value");
    QQuickItem* label = item(*view, "metric-label");
    QQuickItem* caption = textItem(view->rootObject(), views.shell.t("automatic"));
    ASSERT_TRUE(value && label && caption);

    // Body text is the toolkit's own size, in pixels as well.
    const int body = pixelSizeOf(caption);
    EXPECT_EQ(body, views.frame.theme()->bodyPixelSize());
    EXPECT_EQ(pixelSizeOf(status), 26);
    EXPECT_EQ(pixelSizeOf(value), 22);
    EXPECT_EQ(pixelSizeOf(label), 13);
    // What the user sees: the drawn lines stand in the same order.
    EXPECT_GT(status->property("contentHeight").toReal(),
              value->property("contentHeight").toReal());
    EXPECT_LT(label->property("contentHeight").toReal() / label->property("lineCount").toInt(),
              caption->property("contentHeight").toReal());
    // The sign-in's inbox request ends within the test, so none outlives it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return views.state.inboxScope().has_value(); }, 3000));
}

// A button held at its minimum width centres its icon and label, in every language.
TEST(QmlVisuals, NarrowButtonsCentreWhatTheyShow) {
    Views& views = Views::instance();
    for (const char* language : {"en", "zh", "ar"}) {
        testing::patchAgent(views, {{"signed_in", false}, {"language", language}});
        views.shell.select(0);
        auto view = testing::showRootView(views);
        ASSERT_TRUE(view);
        QQuickItem* button = nullptr;
        ASSERT_TRUE(QTest::qWaitFor([&] { return (button = item(*view, "sign-in")); }, 2000));
        auto* content = button->property("contentItem").value<QQuickItem*>();
        ASSERT_TRUE(content);
        ASSERT_FALSE(content->childItems().isEmpty());
        const QQuickItem* shown = content->childItems().first();
        EXPECT_NEAR(sceneRect(shown).center().x(), sceneRect(button).center().x(), 1) << language;
    }
}

// The settings column is as wide as the content: the theme selector and the language field.
TEST(QmlVisuals, SettingsStretchToTheContentWidth) {
    Views& views = Views::instance();
    testing::patchAgent(views, {{"language", "fa"}});
    views.shell.select(3);
    auto view = testing::showRootView(views);
    ASSERT_TRUE(view);
    // The panel is made again as the state settles, so its items are looked up each time.
    const auto widths = [&] {
        QQuickItem* field = item(*view, "language-field");
        QQuickItem* selector = item(*view, "theme-selector");
        QQuickItem* section = item(*view, "section-content");
        if (!field || !selector || !section)
            return std::array<qreal, 3>{-1, -2, -3};
        return std::array<qreal, 3>{sceneRect(section).width(), sceneRect(selector).width(),
                                    sceneRect(field).width()};
    };
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const auto w = widths();
            return qAbs(w[1] - w[0]) <= 1 && qAbs(w[2] - w[0]) <= 1;
        },
        3000))
        << widths()[0] << " " << widths()[1] << " " << widths()[2];
    QQuickItem* selector = item(*view, "theme-selector");
    ASSERT_TRUE(selector);
    // The segments share the row evenly.
    qreal widest = 0;
    qreal narrowest = 1e9;
    for (const QQuickItem* segment : selector->childItems()) {
        if (!segment->inherits("QQuickAbstractButton"))
            continue;
        widest = std::max(widest, segment->width());
        narrowest = std::min(narrowest, segment->width());
    }
    EXPECT_NEAR(widest, narrowest, 1);
    views.shell.select(0);
}

// "99+" on the bell leaves most of the bell in sight, whichever way the row runs.
TEST(QmlVisuals, ALongBadgeGrowsAwayFromTheBell) {
    Views::instance();
    for (const bool rightToLeft : {false, true}) {
        QQuickView view;
        QQmlComponent component(view.engine());
        component.setData(R"(
            import QtQuick
            import Travaline
            Item {
                required property bool rightToLeft
                width: 200; height: 100
                LayoutMirroring.enabled: rightToLeft
                LayoutMirroring.childrenInherit: true
                GlyphButton { objectName: "bell"; x: 78; y: 28; glyph: "notifications"; badge: "99+" }
            })",
                          QUrl(QStringLiteral("qrc:/test/bell.qml")));
        std::unique_ptr<QObject> root(
            component.createWithInitialProperties({{QStringLiteral("rightToLeft"), rightToLeft}}));
        ASSERT_TRUE(root) << component.errorString().toStdString();
        qobject_cast<QQuickItem*>(root.get())->setParentItem(view.contentItem());
        auto* bell = root->findChild<QQuickItem*>(QStringLiteral("bell"));
        auto* badge = root->findChild<QQuickItem*>(QStringLiteral("glyph-badge"));
        ASSERT_TRUE(bell && badge);
        auto* content = bell->property("contentItem").value<QQuickItem*>();
        const QQuickItem* icon = content->childItems().first();
        const QRectF glyph = sceneRect(icon);
        const QRectF covered = glyph.intersected(sceneRect(badge));
        EXPECT_LT(covered.width() * covered.height(), glyph.width() * glyph.height() / 4)
            << (rightToLeft ? "right to left" : "left to right");
        // It stands toward the end edge: right, or left when mirrored.
        if (rightToLeft)
            EXPECT_LT(sceneRect(badge).center().x(), glyph.center().x());
        else
            EXPECT_GT(sceneRect(badge).center().x(), glyph.center().x());
    }
}

TEST(QmlVisuals, ALongAddressCanBeReadInFull) {
    Views& views = Views::instance();
    const std::string address = "a.very.long.mailbox.name.that.keeps.going.and.going@members."
                                "example-subscription-network.com";
    testing::patchAgent(
        views, {{"signed_in", true}, {"language", "en"}, {"account", {{"email", address}}}});
    views.shell.select(1);
    auto view = testing::showRootView(views, {760, 560});
    ASSERT_TRUE(view);
    // Laid out over a few frames; the panel may be made again meanwhile.
    const auto wrapsInFull = [&] {
        QQuickItem* identity = item(*view, "account-identity");
        return identity &&
               identity->property("text").toString() == QString::fromStdString(address) &&
               identity->property("elide").toInt() == Qt::ElideNone &&
               identity->property("lineCount").toInt() > 1 &&
               identity->property("contentWidth").toReal() <= identity->width() + 0.5;
    };
    EXPECT_TRUE(QTest::qWaitFor(wrapsInFull, 3000)) << [&] {
        QQuickItem* identity = item(*view, "account-identity");
        return identity ? QStringLiteral("%1 lines, %2 of %3 wide")
                              .arg(identity->property("lineCount").toInt())
                              .arg(identity->property("contentWidth").toReal())
                              .arg(identity->width())
                              .toStdString()
                        : std::string("no address shown");
    }();
    views.shell.select(0);
}

} // namespace
} // namespace travaline
