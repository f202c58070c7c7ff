// Clients and agents killed at random points while they start, run and hand over; afterwards a
// fresh start must be ready within seconds and the agent's shared state must be whole.
#include "agent_state_lock.h"
#include "client_process.h"
#include "simulated_agent.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <list>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <sys/types.h>

namespace travaline {
namespace {

using namespace std::chrono_literals;
using testing::AgentStateLock;
using testing::ClientProcess;
using testing::SimulatedAgent;

// A start's limit: generous for a loaded two-core machine, and still short of the client's 45 s
// request limit, so a start held up by what the storm left behind fails.
constexpr auto kStartLimit = 30s;

const QString kLink = QStringLiteral("com.travaline.windows:/authorize?code=storm&state=none");

// Long enough to hit every phase of many starts, short enough for every CI run.
std::chrono::milliseconds stormLength() {
    const int seconds = qEnvironmentVariableIntValue("KILL_STORM_SECONDS");
    return std::chrono::seconds(seconds > 0 ? seconds : 30);
}

unsigned stormSeed() {
    bool given = false;
    const unsigned seed = qEnvironmentVariable("KILL_STORM_SEED").toUInt(&given);
    return given ? seed : std::random_device{}();
}

// A client of the storm, and when it is to be killed.
struct StormClient {
    explicit StormClient(const QStringList& arguments)
        : client(arguments, ClientProcess::Errors::Dropped) {}
    ClientProcess client;
    qint64 killAt = 0;
};

// Reads one /proc file of a process; empty when it is gone or not readable.
QByteArray procFile(qint64 pid, const char* name) {
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A live agent of this test's private world, never any other process that took its id later:
// the environment names the test's state folder. A zombie has no environment left.
bool isOurLiveAgent(qint64 pid, const QString& home) {
    const QByteArray environment = procFile(pid, "environ");
    return environment.split('\0').contains("TRAVALINE_AGENT_SIM_HOME=" + home.toUtf8());
}

// Agents that logged their start, for killing at random; some have ended since.
std::vector<qint64> startedAgents(const SimulatedAgent& sim) {
    std::vector<qint64> pids;
    for (const Json& record : sim.log()) {
        if (record.value("event", "") == "start" &&
            record.value("args", Json::array()) == Json::array({"--ui-bridge"})) {
            pids.push_back(record.value("pid", qint64{0}));
        }
    }
    return pids;
}

// An agent driven directly, so the state file is rewritten all the time: every "preferences"
// request changes the theme and is written back under the lock.
class Writer {
public:
    Writer() {
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(SimulatedAgent::program(), {QStringLiteral("--ui-bridge")});
    }
    ~Writer() {
        process.kill();
        process.waitForFinished(5000);
    }
    void writeOnce() {
        process.readAllStandardOutput(); // replies are of no interest
        const char* theme = (++sent % 2 != 0) ? "light" : "dark";
        const std::string line = R"({"id":)" + std::to_string(sent) +
                                 R"(,"command":"preferences","data":{"theme":")" + theme +
                                 R"(","language":"en"}})" + "\n";
        process.write(line.data(), static_cast<qint64>(line.size()));
    }

    QProcess process;
    qint64 killAt = 0;
    int sent = 0;
};

Json readState(const QString& home) {
    const AgentStateLock lock(home);
    EXPECT_TRUE(lock.held());
    QFile file(home + QStringLiteral("/state.json"));
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return Json::parse(file.readAll().toStdString(), nullptr, false);
}

TEST(KillStorm, AFreshStartIsReadyAtOnceAndTheSharedStateIsWhole) {
    SimulatedAgent sim;
    Json scenario = Json::object();
    scenario["state"] = {{"signed_in", true}};
    sim.useScenario(scenario);
    const QString home = sim.folder() + QStringLiteral("/home");

    const unsigned seed = stormSeed();
    SCOPED_TRACE("KILL_STORM_SEED=" + std::to_string(seed));
    std::mt19937 random(seed);
    auto chance = [&](int percent) {
        return std::uniform_int_distribution(0, 99)(random) < percent;
    };
    auto between = [&](int low, int high) {
        return std::uniform_int_distribution(low, high)(random);
    };
    auto liveAgents = [&] {
        std::vector<qint64> live;
        for (qint64 pid : startedAgents(sim)) {
            if (isOurLiveAgent(pid, home))
                live.push_back(pid);
        }
        return live;
    };
    // Agents whose client was killed end as their input closes.
    auto noAgentLeft = [&] { return QTest::qWaitFor([&] { return liveAgents().empty(); }, 30000); };

    {
        // Creates the state, whose sign-in must come through the storm untouched.
        ClientProcess first({});
        ASSERT_TRUE(first.waitForMarker("travaline_service_ready", kStartLimit))
            << first.errors.toStdString();
    }
    const Json before = readState(home);
    ASSERT_TRUE(before.is_object());

    QElapsedTimer clock;
    clock.start();
    std::list<std::unique_ptr<StormClient>> clients;
    std::unique_ptr<Writer> writer;
    int starts = 0;
    int agentKills = 0;
    while (clock.elapsed() < stormLength().count()) {
        // Two clients at a time, a third of them sign-in hand-overs, each killed (or one of
        // the agents killed in its place) between its first instant and two seconds in.
        while (clients.size() < 2) {
            clients.push_back(
                std::make_unique<StormClient>(chance(33) ? QStringList{kLink} : QStringList{}));
            clients.back()->killAt = clock.elapsed() + between(0, 2000);
            ++starts;
        }
        for (auto it = clients.begin(); it != clients.end();) {
            StormClient& storm = **it;
            const bool due = clock.elapsed() >= storm.killAt;
            if (due && chance(35)) {
                const std::vector<qint64> agents = liveAgents();
                if (!agents.empty()) {
                    ::kill(static_cast<pid_t>(agents[static_cast<std::size_t>(
                               between(0, static_cast<int>(agents.size()) - 1))]),
                           SIGKILL);
                    ++agentKills;
                }
                storm.killAt = clock.elapsed() + between(0, 1500);
                ++it;
            } else if (due || storm.client.process.state() == QProcess::NotRunning) {
                it = clients.erase(it); // kills it, if a hand-over has not ended it already
            } else {
                ++it;
            }
        }
        if (!writer || clock.elapsed() >= writer->killAt) {
            writer = std::make_unique<Writer>();
            writer->killAt = clock.elapsed() + between(50, 1500);
        }
        writer->writeOnce();
        QTest::qWait(between(5, 40));
    }
    clients.clear();
    writer.reset();
    RecordProperty("starts", starts);
    RecordProperty("agent_kills", agentKills);
    std::printf("kill storm: %d client starts, %d agents killed, seed %u\n", starts, agentKills,
                seed);

    EXPECT_TRUE(noAgentLeft());

    ClientProcess fresh({});
    ASSERT_TRUE(fresh.waitForMarker("travaline_service_ready", kStartLimit))
        << fresh.errors.toStdString();

    const Json after = readState(home);
    ASSERT_TRUE(after.is_object()) << "the state file is not a JSON object";
    for (const char* member : {"signed_in", "session_revision", "login_event"}) {
        EXPECT_EQ(after.value(member, Json()), before.value(member, Json())) << member;
    }
    EXPECT_EQ(after["inbox"]["scope"], before["inbox"]["scope"]);
    EXPECT_TRUE(after["theme"] == "light" || after["theme"] == "dark") << after["theme"];
    // Only the fresh client's agent is left registered: none of the killed ones stands in for
    // a running client.
    ASSERT_TRUE(after["bridges"].is_array());
    ASSERT_EQ(after["bridges"].size(), 1u) << after["bridges"].dump();
    EXPECT_EQ(after["bridges"][0]["client_pid"], fresh.process.processId());
    // Nothing half-written or set aside is left in the folder.
    const QStringList files = QDir(home).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    EXPECT_EQ(files, (QStringList{QStringLiteral("state.json"), QStringLiteral("state.lock")}));

    // The hand-over works both ways: to the running client, and into a client of its own once
    // none runs.
    ClientProcess handedOver({kLink}, ClientProcess::Errors::Dropped);
    EXPECT_EQ(handedOver.exitCode(kStartLimit), 0);
    fresh.kill();
    ASSERT_TRUE(noAgentLeft());
    ClientProcess becomesClient({kLink});
    EXPECT_TRUE(becomesClient.waitForMarker("travaline_service_ready", kStartLimit))
        << becomesClient.errors.toStdString();
}

} // namespace
} // namespace travaline
