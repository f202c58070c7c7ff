/*
 * Starts the real client program beside a simulated agent and judges the start-up from outside, by
 * exit code, by the marker on standard error and by what the simulator logged. Each test prepares
 * the simulator before it constructs ClientProcess, because that constructor launches the program
 * at once. A launch ends in one of two ways: the process exits with 0 after a rejected command
 * line or a hand-over, or it becomes the client and prints travaline_service_ready.
 */
#include "client_process.h"
#include "simulated_agent.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::ClientProcess;
using testing::SimulatedAgent;

// Scripts how a --show-window run of the agent ends. In these tests exit code 0 means that a
// running client was revealed, and 1 that there was none.
Json showWindow(int exitCode, int delayMs = 0) {
    Json scenario = Json::object();
    scenario["show_window"] = {{"exit_code", exitCode}, {"delay_ms", delayMs}};
    return scenario;
}

// The whole argument list must equal the one argument, so a start with anything more is not
// counted.
int countStarts(const SimulatedAgent& sim, const char* argument) {
    int starts = 0;
    for (const Json& record : sim.log()) {
        if (record.value("event", "") == "start" &&
            record.value("args", Json::array()) == Json::array({argument})) {
            ++starts;
        }
    }
    return starts;
}

// The four cases are two links at once, a link without a query, a scheme in capitals and an
// unknown option. Each gets its own simulator, and the log is read after the exit, when the client
// can start nothing more.
TEST(Startup, RejectedCommandLinesExitWithZeroWithoutStartingTheAgent) {
    const QString link = QStringLiteral("com.travaline.windows:/authorize?code=1");
    for (const QStringList& arguments :
         {QStringList{link, link}, QStringList{QStringLiteral("com.travaline.windows:/authorize")},
          QStringList{QStringLiteral("COM.TRAVALINE.WINDOWS:/authorize?code=1")},
          QStringList{QStringLiteral("--help")}}) {
        SimulatedAgent sim;
        ClientProcess client(arguments);
        EXPECT_EQ(client.exitCode(30s), 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(sim.log().empty()) << arguments.join(' ').toStdString();
    }
}

// Qt's own options would have Qt load a plug-in from any folder, or, with -reverse taken out by
// Qt, leave a command line that the start-up rule accepts. The client gives them to Qt no more
// than any other arguments: it loads nothing from the folder, starts no agent and exits with 0.
TEST(Startup, QtOptionsAreArgumentsLikeAnyOtherAndRejected) {
    const QString pluginFolder = QStringLiteral(TRAVALINE_FAKE_PLUGIN_FOLDER);
    QTemporaryDir scratch;
    const QString marker = scratch.filePath(QStringLiteral("plugin-loaded"));
    // ClientProcess copies the test's environment when it is constructed, so both variables must
    // be set before the loop.
    qputenv("TRAVALINE_FAKE_PLUGIN_MARKER", QFile::encodeName(marker));
    qputenv("QT_DEBUG_PLUGINS", "1");
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("-platformpluginpath"), pluginFolder,
                      QStringLiteral("-platform"), QStringLiteral("travalinefake")},
          QStringList{QStringLiteral("-plugin"), QStringLiteral("travalinefake")},
          QStringList{QStringLiteral("-reverse")}}) {
        SimulatedAgent sim;
        ClientProcess client(arguments);
        EXPECT_EQ(client.exitCode(30s), 0) << arguments.join(' ').toStdString();
        EXPECT_TRUE(sim.log().empty()) << arguments.join(' ').toStdString();
        EXPECT_FALSE(QFile::exists(marker)) << arguments.join(' ').toStdString();
        // Qt's plug-in diagnostics name every folder it looks in.
        client.errors += client.process.readAllStandardError();
        EXPECT_FALSE(client.errors.contains(QFile::encodeName(pluginFolder)))
            << client.errors.toStdString();
    }
    // The variables belong to the whole test process, and clients of later tests would inherit
    // them.
    qunsetenv("QT_DEBUG_PLUGINS");
    qunsetenv("TRAVALINE_FAKE_PLUGIN_MARKER");
}

TEST(Startup, LinkWhileAClientRunsIsHandedOverAndTheProcessExits) {
    SimulatedAgent sim;
    sim.useScenario(showWindow(0));
    // The escaped space and the accented letter show that the link reaches the agent unchanged,
    // neither decoded nor escaped again.
    const QString link = QStringLiteral("com.travaline.windows:/authorize?code=a%20b&state=\u00e9");
    ClientProcess client({link});
    EXPECT_EQ(client.exitCode(30s), 0);
    const Json request = Json::parse(sim.requests().at(0));
    EXPECT_EQ(request["command"], "complete_login");
    EXPECT_EQ(request["data"]["uri"], link.toStdString());
    EXPECT_EQ(countStarts(sim, "--show-window"), 2);
    // The agent may log the end of its input shortly after the client has exited, so the event is
    // waited for.
    ASSERT_TRUE(sim.waitForEvent("stdin_closed", 10s));
}

// The link goes to the agent first. When the reveal then finds no client, the process carries on
// as the client, and a single launch with complete_login followed by snapshot shows that it kept
// the same agent.
TEST(Startup, LinkWithNoClientRunningBecomesTheClientOnTheSameAgent) {
    SimulatedAgent sim;
    sim.useScenario(showWindow(1));
    ClientProcess client({QStringLiteral("com.travaline.windows:/authorize?code=1")});
    ASSERT_TRUE(client.waitForMarker("travaline_service_ready", 30s))
        << client.errors.toStdString();
    EXPECT_EQ(sim.launches(), 1);
    const auto commands = sim.commands();
    ASSERT_GE(commands.size(), 2u);
    EXPECT_EQ(commands[0], "complete_login");
    EXPECT_EQ(commands[1], "snapshot");
}

// The reveal would succeed after 6000 ms, past the limit, so its exit code 0 comes too late to
// count as a hand-over. Two waits of 4 seconds give the lower bound of 8000 ms.
TEST(Startup, RevealThatNeverEndsCostsItsLimitAndStartUpGoesOn) {
    SimulatedAgent sim;
    sim.useScenario(showWindow(0, 6000));
    QElapsedTimer elapsed;
    elapsed.start();
    ClientProcess client({QStringLiteral("com.travaline.windows:/authorize?code=1")});
    ASSERT_TRUE(client.waitForMarker("travaline_service_ready", 40s))
        << client.errors.toStdString();
    // Two reveals, each abandoned at its 4-second limit.
    EXPECT_GE(elapsed.elapsed(), 8000);
}

TEST(Startup, ServiceReadyOnlyAfterTheFirstGoodSnapshotAndOnlyOnce) {
    SimulatedAgent sim;
    Json scenario = Json::object();
    // The list scripts only the first reply, and later snapshots get the simulator's ordinary good
    // answer.
    scenario["commands"]["snapshot"] = Json::array({{{"error", "local_service_unavailable"}}});
    sim.useScenario(scenario);
    ClientProcess client({});
    ASSERT_TRUE(client.waitForMarker("travaline_service_ready", 30s))
        << client.errors.toStdString();
    // The first snapshot failed, so the marker can only have followed the second.
    const auto commands = sim.commands();
    EXPECT_GE(std::count(commands.begin(), commands.end(), std::string("snapshot")), 2);
    // This marker is not expected to come, so the call waits out its limit and gathers standard
    // error into errors, which the count below reads.
    client.waitForMarker("never", 2500ms); // two more polls
    EXPECT_EQ(client.errors.count("travaline_service_ready"), 1);
    // Without a link on the command line there is nothing to hand over, so no reveal is tried.
    EXPECT_EQ(countStarts(sim, "--show-window"), 0);
}

} // namespace
} // namespace travaline
