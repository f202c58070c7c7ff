/*
 * Drives the agent process through its inbox, mark_read and update_grant commands and checks the
 * JSON that comes back. Each test builds its own SimEnv, starts an Agent on it and sends commands
 * in order, so what one command changes, such as the seen list or the scope, shows in later
 * replies. The scenario handed to SimEnv decides whether a release is on offer, and a grant is
 * compared with that offer.
 */
#include "agent_process.h"

#include <gtest/gtest.h>

#include <set>

using namespace agentsimtest;

namespace {

const std::string kDeepLinkPrefix = "com.travaline.windows:/authorize?";

// Being a set, the result ignores message order and repeated titles, so two inboxes compare equal
// when they hold the same distinct titles.
std::set<std::string> titles(const Json& inbox) {
    std::set<std::string> result;
    for (const Json& message : inbox["messages"]) {
        result.insert(message["title"].get<std::string>());
    }
    return result;
}

TEST(Inbox, MessagesComeInThePreferredLanguage) {
    SimEnv env(signedInScenario());
    Agent agent(env);
    const Json english = agent.ok("inbox");
    // Stops the test on a short inbox, since the loop below would pass on an empty one without
    // checking anything.
    ASSERT_GE(english["messages"].size(), 2u);
    for (const Json& message : english["messages"]) {
        for (const char* key : {"id", "title", "body", "kind"}) {
            EXPECT_TRUE(message[key].is_string()) << message.dump();
        }
    }
    // Starts with the English titles. insert() reports false in second when an equal set is
    // already there, so a language that falls back to English fails just like one that repeats an
    // earlier entry of the loop.
    std::set<std::set<std::string>> seenTitles = {titles(english)};
    for (const char* language : {"zh", "fa", "ar"}) {
        agent.ok("preferences", {{"theme", "system"}, {"language", language}});
        const Json inbox = agent.ok("inbox");
        EXPECT_EQ(inbox["messages"].size(), english["messages"].size());
        EXPECT_TRUE(seenTitles.insert(titles(inbox)).second) << language << " repeats a language";
    }
}

TEST(Inbox, MarkReadNeedsTheCurrentScopeWhichChangesWithEverySignIn) {
    SimEnv env(signedInScenario());
    Agent agent(env);
    const Json inbox = agent.ok("inbox");
    EXPECT_EQ(inbox["seen"], Json::array());
    EXPECT_EQ(inbox["release"], nullptr);
    EXPECT_EQ(inbox["channel_ready"], true);
    // Refers into inbox, which lives to the end of the test, so this stays the scope of the first
    // sign-in and can be tried again as a stale one after the logout.
    const Json& scope = inbox["scope"];
    ASSERT_TRUE(scope.is_string());
    const Json id = inbox["messages"][0]["id"];

    const Json marked = agent.ok("mark_read", {{"ids", {id}}, {"scope", scope}});
    EXPECT_EQ(marked["seen"], Json::array({id}));
    // id is already marked, so only the new one may be added: the seen list keeps its order and
    // gains no duplicate.
    agent.ok("mark_read", {{"ids", {id, "windows-update:12"}}, {"scope", scope}});
    EXPECT_EQ(agent.ok("inbox")["seen"], Json::array({id, "windows-update:12"}));
    EXPECT_EQ(agent.error("mark_read", {{"ids", {id}}, {"scope", "other"}}), "inbox_scope_changed");
    // The scope is right here, so the refusal comes from the id being a number instead of text.
    EXPECT_EQ(agent.error("mark_read", {{"ids", {1}}, {"scope", scope}}), "invalid_request");

    agent.ok("logout");
    const std::string url = agent.ok("begin_login")["url"];
    // "state=" has six characters, so + 6 lands on the first one of the nonce. The rest of the URL
    // is taken whole, which needs state to be its last parameter.
    const std::string nonce = url.substr(url.find("state=") + 6);
    agent.ok("complete_login", {{"uri", kDeepLinkPrefix + "code=x&state=" + nonce}});
    const Json renewed = agent.ok("inbox");
    EXPECT_NE(renewed["scope"], scope);
    EXPECT_EQ(agent.error("mark_read", {{"ids", {id}}, {"scope", scope}}), "inbox_scope_changed");
}

TEST(UpdateGrant, WithoutAnOfferThereIsNoGrant) {
    SimEnv env(signedInScenario());
    Agent agent(env);
    EXPECT_EQ(agent.error("update_grant"), "update_unavailable");
}

TEST(UpdateGrant, GrantMatchesTheOfferAndHasTheFormsTheRunnerAccepts) {
    SimEnv env(signedInScenario({{"inbox", {{"release", {{"version", "0.1.9"}, {"build", 12}}}}}}));
    Agent agent(env);
    const Json offer = agent.ok("inbox")["release"];
    EXPECT_EQ(offer["version"], "0.1.9");
    EXPECT_EQ(offer["build"], 12);

    const Json grant = agent.ok("update_grant");
    const std::string ticket = grant["ticket"];
    EXPECT_GE(ticket.size(), 32u);
    EXPECT_LE(ticket.size(), 1900u);
    EXPECT_EQ(ticket.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_.:-"),
              std::string::npos)
        << ticket;
    const Json& release = grant["release"];
    EXPECT_EQ(release["version"], "0.1.9");
    EXPECT_EQ(release["build"], 12);
    EXPECT_GE(release["bytes"].get<std::int64_t>(), 1);
    EXPECT_LE(release["bytes"].get<std::int64_t>(), 150000000);
    const std::string sha256 = release["sha256"];
    // A SHA-256 digest has 32 bytes, hence 64 hex digits; capital letters would fail the next
    // check.
    EXPECT_EQ(sha256.size(), 64u);
    EXPECT_EQ(sha256.find_first_not_of("0123456789abcdef"), std::string::npos) << sha256;
    EXPECT_NE(agent.ok("update_grant")["ticket"], ticket) << "tickets are single-use";
}

TEST(UpdateGrant, ConfiguredSizeAndDigestPassThrough) {
    // Builds 64 letters a, which has the length and alphabet the previous test asks of a digest.
    const std::string digest(64, 'a');
    SimEnv env(signedInScenario(
        {{"inbox",
          {{"release",
            {{"version", "0.2.0"}, {"build", 20}, {"bytes", 1234}, {"sha256", digest}}}}}}));
    Agent agent(env);
    const Json release = agent.ok("update_grant")["release"];
    EXPECT_EQ(release["bytes"], 1234);
    EXPECT_EQ(release["sha256"], digest);
}

} // namespace
