#include "qml_views.h"

#include "agent_state_lock.h"
#include "main/view_toolkit.h"
#include "shell/shell_types.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTest>

#include <gtest/gtest.h>

namespace travaline::testing {

namespace {

Views* current = nullptr;

// Made before the first test and gone after the last, when no view uses them any more.
class ViewsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        current = new Views;
        useViewToolkit();
        setViewFrame(current->frame);
    }
    void TearDown() override {
        delete current;
        current = nullptr;
    }
};

} // namespace

Views& Views::instance() {
    return *current;
}

std::unique_ptr<QQuickView> showRootView(Views& views, QSize size) {
    auto view = std::make_unique<QQuickView>();
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(size);
    view->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&views.shell)}});
    view->setSource(viewUrl(QStringLiteral("TravalineApp.qml")));
    if (view->status() != QQuickView::Ready || !view->rootObject())
        return nullptr;
    view->show();
    return view;
}

QObject* find(QQuickView& view, const char* name) {
    return view.rootObject()->findChild<QObject*>(QString::fromLatin1(name));
}

bool click(QObject* button) {
    return button && QMetaObject::invokeMethod(button, "clicked");
}

// The agent's state with `patch` merged in (RFC 7386), as the agent allows by hand, and read
// once. The agent serves on, so nothing else of the process' history changes.
void patchAgent(Views& views, const Json& patch) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return !views.state.busy(); }, 5000));
    run(views.state.refresh()); // the agent writes its state file on first use
    const QDir folder(QDir(views.sim.folder()).filePath(QStringLiteral("home")));
    {
        const AgentStateLock lock(folder.path());
        ASSERT_TRUE(lock.held());
        QFile file(folder.filePath(QStringLiteral("state.json")));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        Json state = Json::parse(file.readAll().toStdString());
        state.merge_patch(patch);
        file.resize(0);
        file.write(QByteArray::fromStdString(state.dump()));
    }
    run(views.state.refresh());
}

} // namespace travaline::testing

int main(int argc, char** argv) {
    // These tests draw nothing; the offscreen platform serves without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // A widgets application, as the client runs: QtTest's mouse helpers take it for one.
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new travaline::testing::ViewsEnvironment);
    return RUN_ALL_TESTS();
}
