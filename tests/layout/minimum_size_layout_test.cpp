#include "qml_views.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <QtQuickTest/quicktest.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace travaline {
namespace {

using testing::run;
using testing::SimulatedAgent;
using testing::Views;

// How long a layout, a popup or a reply may take to settle on a loaded two-core machine; every
// wait ends as soon as it has.
constexpr int kSettleMs = 20000;

constexpr int kMinimumWidth = 760;
constexpr int kMinimumHeight = 560;
// Half a pixel either way is rounding, not a fault.
constexpr qreal kSlack = 1.0;

QString describe(const QQuickItem* item) {
    QString name = QString::fromLatin1(item->metaObject()->className());
    if (!item->objectName().isEmpty())
        name += QStringLiteral(" \"%1\"").arg(item->objectName());
    const QVariant text = item->property("text");
    if (text.isValid() && !text.toString().isEmpty())
        name += QStringLiteral(" '%1'").arg(text.toString());
    return name;
}

QString rectText(const QRectF& r) {
    return QStringLiteral("[%1,%2 %3x%4]").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

bool shows(const QQuickItem* item) {
    return item->isVisible() && item->opacity() > 0 && item->width() > 0 && item->height() > 0;
}

// Walks the visible item tree of a window and lists what a user would see as broken: text that
// runs past its own box without eliding by design, items that stick out of the layout that
// places them (into their neighbours), and text or controls cut off by the window's or a
// clipping ancestor's start or end edge. Vertical clipping is scrolling and is allowed.
class LayoutInspector {
public:
    std::vector<std::string> faults;

    // `left` and `right` bound what the window and the clipping ancestors let show.
    void inspect(QQuickItem* item, qreal left, qreal right) {
        if (!shows(item))
            return;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        checkText(item);
        checkCutOff(item, box, left, right);
        if (item->inherits("QQuickLayout") || item->inherits("QQuickFlow"))
            checkLayout(item, box);
        if (item->clip()) {
            left = std::max(left, box.left());
            right = std::min(right, box.right());
        }
        for (QQuickItem* child : item->childItems())
            inspect(child, left, right);
    }

private:
    void add(const QQuickItem* item, const QString& what) {
        faults.push_back((describe(item) + QStringLiteral(": ") + what).toStdString());
    }

    void checkText(QQuickItem* item) {
        if (!item->inherits("QQuickText") || item->property("text").toString().isEmpty())
            return;
        // Eliding is a choice, not a fault.
        if (item->property("elide").toInt() != Qt::ElideNone)
            return;
        const qreal needed = item->property("contentWidth").toReal();
        if (needed > item->width() + kSlack)
            add(item,
                QStringLiteral("text %1 wide in a box %2 wide").arg(needed).arg(item->width()));
        if (item->property("truncated").toBool())
            add(item, QStringLiteral("text truncated"));
    }

    void checkCutOff(QQuickItem* item, const QRectF& box, qreal left, qreal right) {
        if (!item->inherits("QQuickText") && !item->inherits("QQuickControl"))
            return;
        if (box.left() < left - kSlack || box.right() > right + kSlack)
            add(item, QStringLiteral("%1 cut off outside %2 to %3")
                          .arg(rectText(box))
                          .arg(left)
                          .arg(right));
    }

    // Text set at the top of its box paints only its lines. Layouts can leave a wrapping text
    // with the taller box of an earlier, narrower pass; nothing shows of that.
    static qreal paintedHeight(const QQuickItem* item) {
        if (!item->inherits("QQuickText") ||
            item->property("verticalAlignment").toInt() != Qt::AlignTop)
            return item->height();
        return std::min(item->height(), item->property("contentHeight").toReal());
    }

    void checkLayout(QQuickItem* layout, const QRectF& box) {
        for (QQuickItem* child : layout->childItems()) {
            if (!shows(child))
                continue;
            const QRectF r =
                child->mapRectToScene(QRectF(0, 0, child->width(), paintedHeight(child)));
            if (!box.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(r))
                add(child,
                    QStringLiteral("%1 outside its layout %2").arg(rectText(r), rectText(box)));
        }
    }
};

// The shared offscreen shell, shown in a window of the minimum size.
struct Client {
    Views& views = Views::instance();
    SimulatedAgent& sim = views.sim;
    AppState& state = views.state;
    DesktopShellState& shell = views.shell;
    std::unique_ptr<QQuickView> view =
        testing::showRootView(views, {kMinimumWidth, kMinimumHeight});

    // Popups are found among the objects; the item tree also reaches the delegates of lists.
    QObject* find(const char* name) const {
        if (auto* object = view->rootObject()->findChild<QObject*>(QLatin1String(name)))
            return object;
        return findItem(view->contentItem(), QLatin1String(name));
    }

    static QObject* findItem(QQuickItem* item, QLatin1String name) {
        if (item->objectName() == name)
            return item;
        for (QQuickItem* child : item->childItems())
            if (QObject* found = findItem(child, name))
                return found;
        return nullptr;
    }

    // The faults of the window as it stands, once its layouts have settled.
    std::vector<std::string> faults() {
        QTest::qWait(50); // lets bindings that follow a change queue their polish
        EXPECT_TRUE(QQuickTest::qWaitForPolish(view.get(), kSettleMs));
        LayoutInspector inspector;
        inspector.inspect(view->contentItem(), 0, view->width());
        return inspector.faults;
    }
};

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "  " + line + "\n";
    return text;
}

bool openPopup(Client& client, const char* button, const char* popup) {
    QObject* pressed = client.find(button);
    QObject* opened = client.find(popup);
    if (!pressed || !opened || !QMetaObject::invokeMethod(pressed, "clicked"))
        return false;
    return QTest::qWaitFor([&] { return opened->property("opened").toBool(); }, kSettleMs);
}

void closePopup(Client& client, const char* popup) {
    QObject* opened = client.find(popup);
    QMetaObject::invokeMethod(opened, "close");
    EXPECT_TRUE(QTest::qWaitFor([&] { return !opened->property("visible").toBool(); }, kSettleMs));
}

// The window at its minimum size in every language: each section with the error banner over
// it, a connection on its way (the longest status and phase), an update offer above messages,
// the sign-out question, the update consent and the licences page; then the sign-in screen.
TEST(MinimumSizeLayout, NothingOverlapsOrIsCutOffInAnyLanguage) {
    Client client;
    ASSERT_TRUE(client.view);
    client.sim.useScenario(Json::parse(R"({
        "timing": {"connect_ms": 600000},
        "state": {"signed_in": true, "login_state": "complete",
                  "error": "proxy_settings_changed",
                  "connection": {"state": "connecting"},
                  "inbox": {"release": {"version": "0.1.9", "build": 12}}}})"));
    run(client.state.refresh());
    ASSERT_TRUE(client.state.signedIn());

    for (const char* language : {"en", "zh", "fa", "ar"}) {
        run(client.state.action("preferences", {{"theme", "light"}, {"language", language}}));
        ASSERT_EQ(client.state.language(), language);
        for (int section = 0; section < 4; ++section) {
            client.shell.select(section);
            EXPECT_EQ(joined(client.faults()), "") << language << ", section " << section;
        }

        client.shell.select(1);
        ASSERT_TRUE(openPopup(client, "sign-out", "sign-out-dialog")) << language;
        EXPECT_EQ(joined(client.faults()), "") << language << ", sign-out question";
        closePopup(client, "sign-out-dialog");

        client.shell.select(2);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return client.find("update-button") != nullptr; }, kSettleMs));
        ASSERT_TRUE(openPopup(client, "update-button", "update-consent")) << language;
        EXPECT_EQ(joined(client.faults()), "") << language << ", update consent";
        closePopup(client, "update-consent");

        client.shell.select(3);
        ASSERT_TRUE(openPopup(client, "open-licences", "licences-page")) << language;
        EXPECT_EQ(joined(client.faults()), "") << language << ", licences page";
        closePopup(client, "licences-page");
    }

    run(client.state.action("logout"));
    ASSERT_FALSE(client.state.signedIn());
    for (const char* language : {"en", "zh", "fa", "ar"}) {
        run(client.state.action("preferences", {{"theme", "dark"}, {"language", language}}));
        client.shell.select(0);
        EXPECT_EQ(joined(client.faults()), "") << language << ", sign-in screen";
    }
}

// The inspector itself finds the faults it is there for.
TEST(MinimumSizeLayout, TheInspectorFindsOverflowAndCutOff) {
    QQuickView view;
    view.setSource(QUrl::fromLocalFile(QStringLiteral(LAYOUT_FAULTS_QML)));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    view.show();
    ASSERT_TRUE(QQuickTest::qWaitForPolish(&view, kSettleMs));
    LayoutInspector inspector;
    inspector.inspect(view.contentItem(), 0, view.width());
    const std::string found = joined(inspector.faults);
    for (const char* fault :
         {"'squeezed beside a button': text", "'unbreakablewordthatislong': text",
          "outside its layout", "'past the edge': [", "'two lines of text': text truncated"})
        EXPECT_NE(found.find(fault), std::string::npos) << fault << " missing in:\n" << found;
    for (const char* fine : {"'elided by design'", "'fits'", "'wraps at word ends'"})
        EXPECT_EQ(found.find(fine), std::string::npos) << fine << " reported in:\n" << found;
}

} // namespace
} // namespace travaline
