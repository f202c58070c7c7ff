/*
 * Runs the real agent executable to check its command line, the exit codes of --show-window and
 * the request log. Each case has its own SimEnv, so agents and log entries of one cannot affect
 * another. In the unscripted cases 0 means another client's agent was found, 1 that none was, and
 * 2 that the arguments were refused.
 */
#include "agent_process.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

using namespace agentsimtest;

namespace {

// Asks through a shell when `fromAnotherProcess`, so the asker is not the parent of the agent
// under test: an agent counts only when it serves a client other than the one asking.
Finished showWindowVia(const SimEnv& env, bool fromAnotherProcess) {
    QProcess process;
    process.setProcessEnvironment(env.environment());
    if (fromAnotherProcess) {
#ifdef _WIN32
        process.start("cmd.exe", {"/c", QDir::toNativeSeparators(kAgentPath), "--show-window"});
#else
        // The agent path is passed as $0, so spaces in it need no further quoting. The exit after
        // it keeps the shell from replacing itself with the agent, which would make this test the
        // parent again, and passes the agent's code on.
        process.start("/bin/sh", {"-c", "\"$0\" --show-window; exit $?", kAgentPath});
#endif
    } else {
        process.start(kAgentPath, {"--show-window"});
    }
    Finished result;
    result.ended = process.waitForFinished(6000);
    result.exitCode = process.exitCode();
    return result;
}

// A refusal must explain itself on standard error and leave standard output empty, where a client
// would expect replies. --help is the counterpart: code 0 and its text on standard output.
TEST(CommandLine, AnythingButOneModeIsRefusedWithCodeTwo) {
    const std::vector<QStringList> refused = {{},
                                              {"--frobnicate"},
                                              {"--ui-bridge", "--show-window"},
                                              {"--ui-bridge", "extra"},
                                              {"--scenario"},
                                              {"--scenario", "x.json"},
                                              {"--show-window", "--scenario", "x.json"},
                                              {"ui-bridge"}};
    for (const QStringList& arguments : refused) {
        SimEnv env;
        const Finished end = runAgent(env, arguments);
        EXPECT_EQ(end.exitCode, 2) << arguments.join(' ').toStdString();
        EXPECT_FALSE(end.err.isEmpty()) << arguments.join(' ').toStdString();
        EXPECT_TRUE(end.out.isEmpty());
    }
    SimEnv env;
    const Finished help = runAgent(env, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--ui-bridge"));
}

TEST(ShowWindow, SucceedsExactlyWhileAnotherClientsAgentRuns) {
    SimEnv env;
    EXPECT_EQ(showWindowVia(env, true).exitCode, 1) << "no agent running";
    {
        Agent agent(env);
        // The answer shows that the agent is already serving requests, so the questions below do
        // not race its start.
        agent.snapshot();
        EXPECT_EQ(showWindowVia(env, true).exitCode, 0);
        // Asked directly, this test process is the parent of both the asker and the running agent,
        // so that agent does not count.
        EXPECT_EQ(showWindowVia(env, false).exitCode, 1) << "the asking client's own agent";
        EXPECT_EQ(agent.finish().exitCode, 0);
    }
    EXPECT_EQ(showWindowVia(env, true).exitCode, 1) << "the agent has ended";

    Agent killed(env);
    killed.snapshot();
    // Killed with its input still open, so it cannot tidy up as an agent that ends normally can.
    killed.process().kill();
    killed.process().waitForFinished(3000);
    EXPECT_EQ(showWindowVia(env, true).exitCode, 1) << "a dead agent's entry is not trusted";
}

TEST(ShowWindow, ScenarioScriptsExitCodeDelayAndHang) {
    {
        SimEnv env(Json{{"show_window", {{"exit_code", 0}, {"delay_ms", 300}}}});
        QElapsedTimer clock;
        clock.start();
        EXPECT_EQ(runAgent(env, {"--show-window"}).exitCode, 0);
        // Starting the process adds to the 300 ms delay, so only a lower bound can be checked.
        EXPECT_GE(clock.elapsed(), 300);
    }
    {
        SimEnv env(Json{{"show_window", {{"exit_code", 5}}}});
        EXPECT_EQ(runAgent(env, {"--show-window"}).exitCode, 5);
    }
    {
        // runAgent gives up after 1000 ms and kills the process, so the hang does not outlast the
        // test.
        SimEnv env(Json{{"show_window", {{"hang", true}}}});
        const Finished end = runAgent(env, {"--show-window"}, {}, 1000);
        EXPECT_FALSE(end.ended);
    }
}

TEST(RequestLog, RecordsEveryProcessAndTheExactRequestText) {
    SimEnv env;
    const std::string request = "{\"id\":1,\"command\":\"snapshot\",\"data\":{\"note\":\"é ü\"}}";
    {
        Agent agent(env);
        // The line ending is not part of the logged text: events[1] must equal the request without
        // "\r\n".
        agent.sendRaw(QByteArray::fromStdString(request + "\r\n"));
        // The byte ff cannot occur in UTF-8. The log must show the replacement character, bytes ef
        // bf bd, in its place, so that the log line itself stays valid JSON.
        agent.sendRaw("{\"id\":2,\"bad\xff\"}\n");
        EXPECT_EQ(agent.nextReply()["id"], 1);
        EXPECT_EQ(agent.finish().exitCode, 0);
    }
    runAgent(env, {"--show-window"});

    const std::vector<Json> events = env.logEvents();
    // Five events come from the bridge (start, two requests, stdin_closed, exit) and two from
    // --show-window (start, exit). The bridge has ended before the second process starts, so the
    // order is fixed.
    ASSERT_EQ(events.size(), 7u);
    const Json bridge = events[0]["pid"];
    EXPECT_EQ(events[0], (Json{{"pid", bridge}, {"event", "start"}, {"args", {"--ui-bridge"}}}));
    EXPECT_EQ(events[1], (Json{{"pid", bridge}, {"event", "request"}, {"line", request}}));
    EXPECT_EQ(events[2]["line"], "{\"id\":2,\"bad\xef\xbf\xbd\"}");
    EXPECT_EQ(events[3], (Json{{"pid", bridge}, {"event", "stdin_closed"}}));
    EXPECT_EQ(events[4], (Json{{"pid", bridge}, {"event", "exit"}, {"code", 0}}));
    EXPECT_EQ(events[5]["args"], Json::array({"--show-window"}));
    EXPECT_NE(events[5]["pid"], bridge);
    EXPECT_EQ(events[6]["event"], "exit");
    // The bridge is gone by now, so --show-window finds no agent and ends with 1.
    EXPECT_EQ(events[6]["code"], 1);
}

} // namespace
