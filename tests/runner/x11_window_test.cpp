// What another X11 client sees of the client's window, asked with the X utilities while the
// test holds the UI thread still: mapped and drawing, but fully transparent, until its first
// frame has been drawn; then opaque, with the product icon.

#include "engine_window.h"
#include "simulated_agent.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QRegularExpression>
#include <QTest>

#include <gtest/gtest.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;

constexpr char kOpaque[] = "4294967295";

QString output(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(10000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).trimmed();
}

// The value of a window property as xprop prints it after "=", or empty when it is not set.
QString property(const QString& window, const char* name, int length = 4) {
    const QString line =
        output(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("-len"),
                                         QString::number(length), QString::fromLatin1(name)});
    const qsizetype equals = line.indexOf(QLatin1String(" = "));
    return equals < 0 ? QString() : line.mid(equals + 3);
}

QString mapState(const QString& window) {
    const QString info = output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window});
    const qsizetype at = info.indexOf(QLatin1String("Map State: "));
    return at < 0 ? QString() : info.mid(at + 11).section(QLatin1Char('\n'), 0, 0);
}

// Whether the window's icon is one of the tray asset's images, all square from 16 to 64 pixels;
// xprop draws each image under a heading "Icon (W x H):".
bool hasTrayIcon(const QString& window) {
    const QString icons = output(QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_ICON")});
    const QRegularExpressionMatch first =
        QRegularExpression(QStringLiteral("Icon \\((\\d+) x (\\d+)\\)")).match(icons);
    static const QStringList sides{QStringLiteral("16"), QStringLiteral("20"), QStringLiteral("24"),
                                   QStringLiteral("32"), QStringLiteral("40"), QStringLiteral("48"),
                                   QStringLiteral("64")};
    return first.hasMatch() && first.captured(1) == first.captured(2) &&
           sides.contains(first.captured(1));
}

TEST(WindowOnX11, UnseenUntilItsFirstFrameThenOpaqueWithTheProductIcon) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const QString clientFolder = QFileInfo(QStringLiteral(TRAVALINE_CLIENT_PATH)).path();
    EngineWindow window(EngineProject::fromFolder(clientFolder, QStringLiteral("data")));
    ASSERT_TRUE(window.open(QStringLiteral("Travaline 0.1.8"), QPoint(10, 10), QSize(640, 480)));
    window.view().setColor(Qt::white);
    window.view().show();
    // Everything the window asked of the X server has reached it. The sync also runs the event
    // loop, so a first frame may be drawn by now, but the reveal waits behind its handlers.
    QGuiApplication::sync();
    const QString id = QString::number(window.view().winId());
    EXPECT_EQ(mapState(id), QStringLiteral("IsViewable"));
    EXPECT_EQ(property(id, "_NET_WM_WINDOW_OPACITY"), QStringLiteral("0"));

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return property(id, "_NET_WM_WINDOW_OPACITY") == QLatin1String(kOpaque); }, 10000));
    EXPECT_TRUE(window.firstFrameShown());
    EXPECT_TRUE(hasTrayIcon(id));
}

// The product as it starts: the client with the simulator beside it.
TEST(WindowOnX11, ClientWindowComesIntoSightWithTheProductIcon) {
    testing::SimulatedAgent sim;
    QProcess client;
    client.start(QStringLiteral(TRAVALINE_CLIENT_PATH), {});
    QByteArray errors;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            errors += client.readAllStandardError();
            return errors.contains("travaline_desktop_");
        },
        30000))
        << errors.toStdString();
    const QString id =
        output(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--pid"),
                                           QString::number(client.processId()),
                                           QStringLiteral("--name"), QStringLiteral("^Travaline ")})
            .section(QLatin1Char('\n'), 0, 0);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return property(id, "_NET_WM_WINDOW_OPACITY") == QLatin1String(kOpaque); }, 10000));
    EXPECT_EQ(mapState(id), QStringLiteral("IsViewable"));
    EXPECT_TRUE(hasTrayIcon(id));

    // The test owns this client; the agent it started ends when its input closes.
    client.kill();
    client.waitForFinished(5000);
}

} // namespace
} // namespace travaline
