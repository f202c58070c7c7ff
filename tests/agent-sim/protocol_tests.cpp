/*
 * Pins down the line protocol between client and agent: a request is one line of JSON with an id,
 * a command and data, and its reply carries the same id, an ok flag and either data or an error
 * code. Most tests go through the ok() and error() helpers of Agent, which pick the ids and match
 * the replies. Where the exact bytes matter, a test writes raw input instead and reads the replies
 * in the order they arrive.
 */
#include "agent_process.h"

#include <gtest/gtest.h>

using namespace agentsimtest;

namespace {

TEST(Protocol, SignedOutCommandsNeedASignIn) {
    SimEnv env;
    Agent agent(env);
    const std::vector<std::pair<std::string, Json>> commands = {
        {"connect", Json::object()},
        {"connection_mode", {{"mode", "proxy"}}},
        {"refresh", Json::object()},
        {"inbox", Json::object()},
        {"mark_read", {{"ids", {"msg-welcome"}}, {"scope", "x"}}},
        {"update_grant", Json::object()},
    };
    for (const auto& [command, data] : commands) {
        EXPECT_EQ(agent.error(command, data), "authentication_required") << command;
    }
    // What a signed-out user can still do.
    EXPECT_EQ(agent.ok("disconnect")["signed_in"], false);
    // Signing out while signed out succeeds and changes nothing in signed_in, unlike the commands
    // above.
    EXPECT_EQ(agent.ok("logout")["signed_in"], false);
    EXPECT_EQ(agent.ok("preferences", {{"theme", "dark"}, {"language", "ar"}})["language"], "ar");
}

TEST(Protocol, PreferencesAreValidatedAndSharedByEveryInstance) {
    SimEnv env;
    Agent agent(env);
    const Json changed = agent.ok("preferences", {{"theme", "dark"}, {"language", "fa"}});
    EXPECT_EQ(changed["theme"], "dark");
    EXPECT_EQ(changed["language"], "fa");

    // Theme and language must come together, so a request with one of them is refused rather than
    // taken as a partial change. Values are compared with their case: "Light" is not "light".
    const std::vector<Json> invalid = {
        {{"theme", "blue"}, {"language", "en"}},
        {{"theme", "light"}, {"language", "de"}},
        {{"theme", "light"}},
        {{"language", "en"}},
        {{"theme", 1}, {"language", "en"}},
        {{"theme", "Light"}, {"language", "en"}},
    };
    for (const Json& data : invalid) {
        EXPECT_EQ(agent.error("preferences", data), "invalid_request") << data.dump();
    }
    // Started after the refusals, so it reads what was stored. Had one of the invalid requests
    // been applied in part, "light" could show here in place of "dark".
    Agent other(env);
    const Json seen = other.snapshot();
    EXPECT_EQ(seen["theme"], "dark");
    EXPECT_EQ(seen["language"], "fa");
}

TEST(Protocol, SnapshotHasTheMembersTheClientReads) {
    SimEnv env(signedInScenario());
    Agent agent(env);
    const Json snapshot = agent.snapshot();
    // Only presence is checked, since a member may be there and null, as connected_at is while
    // disconnected.
    for (const char* key :
         {"session_revision", "signed_in", "state", "connection_mode", "proxy_recovery_required",
          "connected_at", "response_ms", "login_state", "login_event", "login_error", "error",
          "theme", "language", "account"}) {
        EXPECT_TRUE(snapshot.contains(key)) << key;
    }
    EXPECT_EQ(snapshot["state"], "disconnected");
    EXPECT_EQ(snapshot["connection_mode"], "tunnel");
    EXPECT_EQ(snapshot["theme"], "system");
    EXPECT_EQ(snapshot["language"], "en");
    // Refresh answers the full record too, so the client can take it as its new snapshot.
    EXPECT_EQ(agent.ok("refresh")["signed_in"], true);
}

TEST(Protocol, MalformedInputIsAnsweredWhenItHasAnIdAndNeverStopsTheAgent) {
    SimEnv env(signedInScenario());
    Agent agent(env);
    QByteArray input;
    input += "not json\n";
    input += "[1,2]\n";
    input += "\"text\"\n";
    input += "{}\n";
    // A valid command without an id gets no reply, as there is nothing to match one to.
    input += "{\"command\":\"snapshot\",\"data\":{}}\n";
    input += "{\"id\":1}\n";
    input += "{\"id\":2,\"command\":5,\"data\":{}}\n";
    input += "{\"id\":3,\"command\":\"snapshot\",\"data\":[]}\n";
    input += "{\"id\":4,\"command\":\"mark_read\",\"data\":{\"ids\":\"x\",\"scope\":1}}\n";
    input += "{\"id\":5,\"command\":\"teleport\",\"data\":{}}\n";
    // FF and FE do not occur in UTF-8, so this line is no valid JSON and its id 6 goes unanswered.
    input += QByteArray("{\"id\":6,\"command\":\"snap\xFF\xFEshot\",\"data\":{}}\n");
    input += QByteArray(qsizetype{3} * 1024 * 1024, '{') + "\n";
    // Well-formed JSON, but 100000 levels deep: a parser that recurses per level could run out of
    // stack here.
    input += QByteArray(100000, '[') + QByteArray(100000, ']') + "\n";
    input += "{\"id\":7,\"command\":\"snapshot\",\"data\":{}}\r\n";
    // A lone carriage return ends a line too: ids 8 and 9 must be answered separately. The last
    // request has no line end at all and is completed by the closing of the input.
    input += "{\"id\":8,\"command\":\"snapshot\",\"data\":{}}\r";
    input += R"({"id":9,"command":"snapshot","data":{}})";
    agent.sendRaw(input);
    // Megabytes of nesting take a while under a sanitizer on a loaded machine.
    const Finished end = agent.finish(50000);
    EXPECT_EQ(end.exitCode, 0) << end.err.toStdString();

    std::vector<Json> replies;
    for (const QByteArray& line : end.out.split('\n')) {
        if (!line.isEmpty()) {
            replies.push_back(Json::parse(line.toStdString()));
        }
    }
    // Null stands for success. Sixteen lines go in and these eight replies come out, in the order
    // of the requests.
    const std::vector<std::pair<int, Json>> expected = {
        {1, "invalid_request"}, {2, "invalid_request"},
        {3, "invalid_request"}, {4, "invalid_request"},
        {5, "unknown_command"}, {7, nullptr},
        {8, nullptr},           {9, nullptr}};
    ASSERT_EQ(replies.size(), expected.size()) << end.out.toStdString();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(replies[i]["id"], expected[i].first);
        EXPECT_EQ(replies[i]["ok"], expected[i].second.is_null());
        EXPECT_EQ(replies[i].value("error", Json()), expected[i].second) << replies[i].dump();
    }
}

TEST(Protocol, RepliesEchoTheRequestIdAsSent) {
    SimEnv env;
    Agent agent(env);
    // This id is 2^53 + 1, which a double cannot hold: an agent passing ids through one would
    // answer 9007199254740992.
    agent.sendRaw("{\"id\":9007199254740993,\"command\":\"snapshot\",\"data\":{}}\n");
    const Json reply = agent.nextReply();
    EXPECT_EQ(reply["id"], 9007199254740993LL);
    EXPECT_EQ(reply["ok"], true);
}

} // namespace
