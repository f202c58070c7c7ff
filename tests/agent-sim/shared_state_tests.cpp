#include "agent_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSysInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>
#include <utility>

using namespace agentsimtest;

namespace {

void writeFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Whatever a lock file left behind holds, including the name of a live agent (as when a killed
// holder's process id is taken again), it holds nothing up: the lock dies with its holder.
TEST(StateLock, ALockFileLeftBehindHoldsNothingUp) {
    SimEnv env;
    Agent running(env);
    running.snapshot();
    const QByteArray namesTheRunningAgent = QByteArray::number(running.pid()) +
                                            "\nTravaline.Agent.exe\n" +
                                            QSysInfo::machineHostName().toUtf8() + "\n";
    const std::pair<QByteArray, const char*> cases[] = {{QByteArray(), "fa"},
                                                        {namesTheRunningAgent, "ar"}};
    for (const auto& [leftBehind, language] : cases) {
        writeFile(env.home() + "/state.lock", leftBehind);
        Agent agent(env);
        const Json reply = agent.call("preferences", {{"theme", "dark"}, {"language", language}});
        EXPECT_EQ(reply["ok"], true) << reply.dump();
        EXPECT_EQ(running.snapshot()["language"], language);
    }
}

TEST(StateLock, AnotherHolderIsWaitedForAndItsDeathReleasesTheLock) {
    SimEnv env;
    ASSERT_TRUE(QDir().mkpath(env.home()));
    // Takes the lock, then becomes a process that only holds it.
    QProcess holder;
    holder.start("bash", {"-c", R"(exec 9>>"$1" && flock 9 && echo held && exec sleep 60)", "_",
                          env.home() + "/state.lock"});
    ASSERT_TRUE(holder.waitForReadyRead(5000));
    ASSERT_EQ(holder.readAll(), "held\n");

    Agent agent(env);
    const std::int64_t id = agent.send("snapshot");
    EXPECT_TRUE(agent.reply(id, 400).is_null()) << "answered while another process held the lock";
    holder.kill();
    holder.waitForFinished(5000);
    EXPECT_EQ(agent.reply(id, 2000)["ok"], true);
}

// A writer killed before it renamed its copy into place leaves that copy behind; the next access
// clears it, and keeps what is not such a copy.
TEST(StateLock, ACopyLeftByAKilledWriterIsClearedByTheNextAccess) {
    SimEnv env;
    Agent agent(env);
    agent.snapshot();
    const QStringList kept = {QStringLiteral("state.json.damaged-1767150000000"),
                              QStringLiteral("state.json.notes"), QStringLiteral("other.Ab12Cd")};
    for (const QString& name : kept + QStringList{QStringLiteral("state.json.Ab12Cd")})
        writeFile(env.home() + "/" + name, "{");
    agent.snapshot();
    QStringList expected =
        kept + QStringList{QStringLiteral("state.json"), QStringLiteral("state.lock")};
    expected.sort();
    EXPECT_EQ(QDir(env.home()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
}

// Edits the state file under the lock, as the agents themselves do.
void editState(const SimEnv& env, const std::function<void(Json&)>& edit) {
    const int fd = ::open(QFile::encodeName(env.home() + "/state.lock").constData(),
                          O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    QFile file(env.home() + "/state.json");
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    Json state = Json::parse(file.readAll().toStdString());
    edit(state);
    file.resize(0);
    file.write(QByteArray::fromStdString(state.dump()));
    file.close();
    ::close(fd);
}

// Asked from another process than this test, whose own agent would not count.
int showWindowFromAnotherProcess(const SimEnv& env) {
    QProcess process;
    process.setProcessEnvironment(env.environment());
    process.start("/bin/sh", {"-c", "\"$0\" --show-window; exit $?", kAgentPath});
    EXPECT_TRUE(process.waitForFinished(6000));
    return process.exitCode();
}

TEST(ShowWindow, AnAgentIdTakenAgainByAnotherProcessIsNoClient) {
    for (const char* started : {"started", "client_started"}) {
        SimEnv env;
        Agent agent(env);
        agent.snapshot();
        ASSERT_EQ(showWindowFromAnotherProcess(env), 0);
        // The same ids, now held by processes that started at another time.
        editState(env, [&](Json& state) {
            for (Json& entry : state["bridges"]) {
                entry[started] = entry[started].get<std::int64_t>() + 1;
            }
        });
        EXPECT_EQ(showWindowFromAnotherProcess(env), 1) << started;
    }
}

} // namespace
