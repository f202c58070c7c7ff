/*
 * Checks what a scenario file can make the agent do: fail, delay, drop or alter replies, close its
 * output, exit, flood standard error, and begin from a given state. SimEnv writes the scenario
 * before the agent starts, and the test then sends requests and compares replies, exit codes and
 * the request log with the rules. Rules sit under a command's name or under "*", either as one
 * object for all requests of that command or as a list with one entry per request. State outlives
 * an agent within one SimEnv, so tests that need a fresh start use a new environment or reset it.
 */
#include "agent_process.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

using namespace agentsimtest;

namespace {

TEST(Scenario, RuleListsCountTheRequestsOfEachCommand) {
    // In these braces a pair led by a string becomes an object member, while a list led by nullptr
    // becomes an array. The null entry leaves the first request alone, and the second gets the
    // error.
    SimEnv env(Json{
        {"commands",
         {{"snapshot", {nullptr, {{"error", "second"}}}}, {"*", {nullptr, {{"error", "star"}}}}}}});
    Agent agent(env);
    EXPECT_EQ(agent.call("snapshot")["ok"], true);
    EXPECT_EQ(agent.error("snapshot"), "second");
    EXPECT_EQ(agent.call("snapshot")["ok"], true) << "past the end of the list";
    // "*" lists count per command too.
    EXPECT_EQ(agent.call("logout")["ok"], true);
    // The ordinary refusal of a signed-out refresh, so no rule has applied. A count shared by all
    // commands would already have given "star" here, after the logout above.
    EXPECT_EQ(agent.error("refresh"), "authentication_required");
    EXPECT_EQ(agent.error("logout"), "star");
    EXPECT_EQ(agent.error("refresh"), "star");
}

TEST(Scenario, ASingleRuleAppliesToEveryRequestOfItsCommand) {
    // Without a list the rule has no end. The agent is signed out, so an inbox request that
    // reached the command would answer authentication_required instead.
    SimEnv env(Json{{"commands", {{"inbox", {{"error", "rate_limited"}}}}}});
    Agent agent(env);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(agent.error("inbox"), "rate_limited");
    }
    EXPECT_EQ(agent.call("snapshot")["ok"], true);
}

TEST(Scenario, DelayedRepliesDoNotHoldUpLaterRequests) {
    SimEnv env(Json{{"commands", {{"preferences", {{"delay_ms", 500}}}}}});
    Agent agent(env);
    QElapsedTimer clock;
    clock.start();
    const std::int64_t slow = agent.send("preferences", {{"theme", "dark"}, {"language", "en"}});
    const std::int64_t fast = agent.send("snapshot");
    // nextReply() takes replies as they arrive, where reply() would pick one by id and hide the
    // order.
    const Json first = agent.nextReply();
    EXPECT_EQ(first["id"], fast);
    // Answered first, before the delayed command ran: it was not held up. (No bound on its time:
    // a loaded machine may take longer than the delay to start answering at all.)
    EXPECT_EQ(first["data"]["theme"], "system") << "the delayed command has not run yet";
    const Json second = agent.nextReply();
    EXPECT_EQ(second["id"], slow);
    EXPECT_GE(clock.elapsed(), 450);
    EXPECT_EQ(second["data"]["theme"], "dark");
}

TEST(Scenario, ErrorRulesReplaceTheCommandOtherRulesOnlyShapeItsReply) {
    SimEnv env(
        Json{{"state", {{"signed_in", true}}},
             {"timing", {{"connect_ms", 0}}},
             {"commands",
              {{"connect", {{"error", "rate_limited"}}}, {"preferences", {{"omit_data", true}}}}}});
    Agent agent(env);
    EXPECT_EQ(agent.error("connect"), "rate_limited");
    // With connect_ms at 0 a connect that ran would show as connected at once, so "disconnected"
    // proves the error rule kept it from running.
    EXPECT_EQ(agent.snapshot()["state"], "disconnected");
    // Uses call(), as the reply is a success without data. The snapshot after it shows the command
    // did run.
    const Json reply = agent.call("preferences", {{"theme", "light"}, {"language", "zh"}});
    EXPECT_FALSE(reply.contains("data"));
    EXPECT_EQ(agent.snapshot()["theme"], "light");
}

TEST(Scenario, NoReplyLeavesOnlyThatRequestUnanswered) {
    // The inner braces make a list of one rule, so the second snapshot is past its end and is
    // answered normally.
    SimEnv env(Json{{"commands", {{"snapshot", {{{"no_reply", true}}}}}}});
    Agent agent(env);
    agent.send("snapshot");
    const std::int64_t second = agent.send("snapshot");
    EXPECT_EQ(agent.nextReply()["id"], second);
    EXPECT_TRUE(agent.nextReply(300).is_null());
}

TEST(Scenario, CloseStdoutEndsTheOutputWhileTheAgentRunsOn) {
    SimEnv env(Json{{"commands", {{"snapshot", {{{"close_stdout", true}}}}}}});
    Agent agent(env);
    EXPECT_EQ(agent.call("snapshot")["ok"], true);
    QProcess& process = agent.process();
    process.waitForReadyRead(1000);
    // Looks at the raw bytes, where nextReply() goes by lines, so a stray piece without a line end
    // would fail too.
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    EXPECT_EQ(process.state(), QProcess::Running);
    agent.send("snapshot");
    EXPECT_TRUE(agent.nextReply(300).is_null());
    EXPECT_EQ(process.state(), QProcess::Running);

    const Finished end = agent.finish();
    EXPECT_EQ(end.exitCode, 0);
    // With the output closed, the log is what still shows an orderly end: input closed, then exit.
    const std::vector<Json> events = env.logEvents();
    // Must stop the test when it fails: size() is unsigned, and size() - 2 would wrap around on a
    // shorter log.
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[events.size() - 2]["event"], "stdin_closed");
    EXPECT_EQ(events.back()["event"], "exit");
}

TEST(Scenario, ExitEndsTheProcessAfterTheReplyOrWithoutOne) {
    struct Case {
        Json rule;
        bool replied;
        int code;
    };
    // An exit rule takes a code or true, which means 0. Its place as second entry lets the first
    // snapshot pass, which shows the agent was working before it ended.
    for (const Case& c :
         {Case{{{"exit", 3}}, true, 3}, Case{{{"exit", true}, {"no_reply", true}}, false, 0}}) {
        SimEnv env(Json{{"commands", {{"snapshot", {nullptr, c.rule}}}}});
        Agent agent(env);
        // Read while the process runs, since QProcess reports 0 once it has ended.
        const qint64 pid = agent.pid();
        EXPECT_EQ(agent.call("snapshot")["ok"], true);
        agent.send("snapshot");
        EXPECT_EQ(agent.nextReply(1000).is_null(), !c.replied) << c.rule.dump();
        const Finished end = agent.finish();
        EXPECT_EQ(end.exitCode, c.code);
        // The members of an ordered_json are compared in order, so this also fixes their order in
        // the log: pid, event, code.
        EXPECT_EQ(env.logEvents().back(),
                  (Json{{"pid", pid}, {"event", "exit"}, {"code", c.code}}));
    }
}

TEST(Scenario, StderrFloodsWriteExactlyTheBytesAsked) {
    SimEnv env(Json{{"stderr_flood_bytes", 300000},
                    {"commands", {{"snapshot", {{"stderr_bytes", 5000}}}}}});
    const Finished end =
        runAgent(env, {"--ui-bridge"}, "{\"id\":1,\"command\":\"snapshot\",\"data\":{}}\n");
    EXPECT_EQ(end.exitCode, 0);
    // 300000 bytes for the run plus 5000 for its one snapshot request.
    EXPECT_EQ(end.err.size(), 305000);
    EXPECT_TRUE(end.out.startsWith("{\"id\":1,\"ok\":true"));
}

TEST(Scenario, StartingStateIsMergedOnlyIntoANewStateFile) {
    SimEnv env(Json{{"state", {{"theme", "dark"}, {"signed_in", true}}}});
    {
        Agent agent(env);
        const Json snapshot = agent.snapshot();
        EXPECT_EQ(snapshot["theme"], "dark");
        EXPECT_EQ(snapshot["signed_in"], true);
        // The scenario set only signed_in, so the account comes from the agent's own defaults,
        // with the given state merged over them.
        EXPECT_TRUE(snapshot["account"]["email"].is_string());
    }
    env.writeScenario(Json{{"state", {{"theme", "light"}}}});
    {
        Agent agent(env);
        EXPECT_EQ(agent.snapshot()["theme"], "dark") << "an existing state is kept";
    }
    // The reset drops the stored state, so the next agent starts from the rewritten scenario:
    // light, and signed out because that scenario no longer sets signed_in.
    EXPECT_EQ(runAgent(env, {"--sim-reset"}).exitCode, 0);
    Agent agent(env);
    const Json snapshot = agent.snapshot();
    EXPECT_EQ(snapshot["theme"], "light");
    EXPECT_EQ(snapshot["signed_in"], false);
}

TEST(Scenario, ADamagedStateFileIsSetAsideAndStartedAfresh) {
    SimEnv env;
    // No agent has run here yet, so the folder for the broken file has to be made first.
    ASSERT_TRUE(QDir().mkpath(env.home()));
    QFile broken(env.home() + "/state.json");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // Cut off in the middle of "true", as a partly written file would be.
    broken.write("{\"signed_in\": tr");
    broken.close();
    Agent agent(env);
    EXPECT_EQ(agent.snapshot()["signed_in"], false);
    EXPECT_EQ(QDir(env.home()).entryList({"state.json.damaged-*"}).size(), 1);
}

TEST(Scenario, ExampleScenariosWork) {
    const QDir folder(AGENT_SIM_SCENARIO_DIR);
    const QStringList files = folder.entryList({"*.json"});
    // Without this an empty or wrong folder would let the loop below pass without testing
    // anything.
    ASSERT_GE(files.size(), 2);
    for (const QString& file : files) {
        SimEnv env;
        Agent agent(env, {"--scenario", folder.filePath(file), "--ui-bridge"});
        // Any reply will do, even an error, because an example may give snapshot a rule of its
        // own. Only a missing reply, which is null, fails.
        EXPECT_TRUE(agent.call("snapshot").is_object()) << file.toStdString();
        EXPECT_EQ(agent.finish().exitCode, 0) << file.toStdString();
    }
    SimEnv env;
    Agent agent(env, {"--scenario", folder.filePath("signed-in-with-update.json"), "--ui-bridge"});
    EXPECT_EQ(agent.snapshot()["signed_in"], true);
    EXPECT_TRUE(agent.ok("inbox")["release"].is_object());
}

TEST(Scenario, AnUnusableScenarioIsRefusedWithTheReason) {
    // Pairs a scenario text with a piece of the message expected on standard error. Unknown
    // members are refused, not skipped, so a misspelling such as "comands" is reported. The
    // message gives the path to the value, with list places counted from 0: the null entry is [0],
    // the bad rule [1]. The exit code 256 is one more than the 255 a process can return.
    const std::vector<std::pair<QByteArray, std::string>> cases = {
        {"{not json", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {R"({"comands": {}})", "comands"},
        {R"({"commands": {"snapshot": {"delay_ms": -1}}})", "commands.snapshot.delay_ms"},
        {R"({"commands": {"snapshot": [null, {"line_end": "x"}]}})",
         "commands.snapshot[1].line_end"},
        {R"({"commands": {"snapshot": {"raw_hex": "zz"}}})", "raw_hex"},
        {R"({"commands": {"snapshot": {"exit": 256}}})", "exit"},
        {R"({"commands": {"snapshot": {"sleep": 1}}})", "sleep"},
        {R"({"timing": {"connect_ms": "slow"}})", "timing.connect_ms"},
        {R"({"show_window": {"hang": 1}})", "show_window.hang"},
    };
    for (const auto& [text, reason] : cases) {
        SimEnv env;
        // Written as raw text, since input such as "{not json" cannot be built as a Json value.
        env.writeScenarioText(text);
        const Finished end = runAgent(env, {"--ui-bridge"});
        EXPECT_EQ(end.exitCode, 2) << text.toStdString();
        EXPECT_TRUE(end.err.contains(QByteArray::fromStdString(reason)))
            << text.toStdString() << " gave " << end.err.toStdString();
    }
}

TEST(Scenario, ScenarioFileOnTheCommandLineWinsOverTheEnvironment) {
    SimEnv env(Json{{"commands", {{"snapshot", {{"error", "from_environment"}}}}}});
    // Serves only as the place of a second scenario file; the agent still keeps its state in the
    // folder of env.
    SimEnv other(Json{{"commands", {{"snapshot", {{"error", "from_argument"}}}}}});
    Agent agent(env, {"--scenario", other.scenarioPath(), "--ui-bridge"});
    EXPECT_EQ(agent.error("snapshot"), "from_argument");
}

} // namespace
