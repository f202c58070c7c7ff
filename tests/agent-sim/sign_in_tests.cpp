/*
 * Drives simulated agent processes through a browser sign-in and checks what a client can see of
 * it. The path is begin_login, which yields a URL with a nonce in its state parameter, then a deep
 * link carrying that nonce back, then complete_login, with snapshot showing the outcome. Agents
 * and tool runs built on one SimEnv share the sign-in, so one process can finish what another
 * began. The remaining tests cover links that are refused, an attempt that expires and requests
 * without a usable link.
 */
#include "agent_process.h"

#include <QThread>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace agentsimtest;

namespace {

const std::string kDeepLinkPrefix = "com.travaline.windows:/authorize?";

// Gives an empty string when the URL has no state item, which is why the first test checks the
// nonce's length before relying on it.
std::string stateNonce(const std::string& url) {
    return QUrlQuery(QUrl(QString::fromStdString(url)).query())
        .queryItemValue("state")
        .toStdString();
}

TEST(SignIn, BrowserSignInFinishedThroughASecondProcessShowsInTheRunningClient) {
    SimEnv env;
    Agent client(env);
    const Json before = client.snapshot();
    EXPECT_EQ(before["signed_in"], false);
    EXPECT_FALSE(before.contains("account"));

    const Json begun = client.ok("begin_login");
    const std::string url = begun["url"];
    EXPECT_EQ(url.rfind(std::string(AGENT_SIM_WEB_ORIGIN) + "/mobile/authorize/?", 0), 0u) << url;
    const std::string nonce = stateNonce(url);
    EXPECT_GE(nonce.size(), 16u);
    EXPECT_EQ(begun["login_state"], "waiting");
    EXPECT_EQ(begun["signed_in"], false);
    // By now begin_login has run twice, and nonce still holds the value of the first attempt. The
    // link used below comes from the tool, not from this variable.
    EXPECT_NE(stateNonce(client.ok("begin_login")["url"]), nonce)
        << "each sign-in gets a new nonce";

    const Finished link = runAgent(env, {"--sim-deep-link"});
    ASSERT_EQ(link.exitCode, 0) << link.err.toStdString();
    // Trimming drops the line end around the printed link, which would otherwise become part of
    // the uri value.
    const std::string deepLink = link.out.trimmed().toStdString();
    EXPECT_EQ(deepLink.rfind(kDeepLinkPrefix, 0), 0u) << deepLink;

    // A second process on the same environment plays the one the browser would start. The client
    // above is not told of the completion, so its next snapshot has to pick it up.
    Agent handOver(env);
    const Json completed = handOver.ok("complete_login", {{"uri", deepLink}});
    EXPECT_EQ(completed["signed_in"], true);

    const Json after = client.snapshot();
    EXPECT_EQ(after["signed_in"], true);
    // The revision and the event are compared for change alone, so the test assumes neither a
    // format nor a rising order.
    EXPECT_NE(after["session_revision"], before["session_revision"]);
    EXPECT_NE(after["login_event"], before["login_event"]);
    EXPECT_EQ(after["login_state"], "complete");
    EXPECT_EQ(after["login_error"], nullptr);
    // Refers into after, which must stay alive and unchanged while account is in use.
    const Json& account = after["account"];
    EXPECT_FALSE(account["email"].get<std::string>().empty());
    EXPECT_EQ(account["access"]["allowed"], true);
    EXPECT_TRUE(account["access"]["expires_at"].is_string());
    EXPECT_TRUE(account["usage"]["used_bytes"].is_number());
    EXPECT_TRUE(account["usage"]["limit_bytes"].is_number());
    EXPECT_TRUE(account["usage"]["resets_at"].is_string());

    // The same link again is stale: it must neither fail the sign-in nor start a new one.
    EXPECT_EQ(handOver.error("complete_login", {{"uri", deepLink}}), "authentication_required");
    const Json still = client.snapshot();
    EXPECT_EQ(still["signed_in"], true);
    // An unchanged revision shows that the refused link left the existing session in place, since
    // a new sign-in would have brought a new one.
    EXPECT_EQ(still["session_revision"], after["session_revision"]);
    EXPECT_EQ(still["login_error"], nullptr);
}

TEST(SignIn, EverySignInGetsANewSessionRevision) {
    SimEnv env;
    Agent agent(env);
    std::vector<Json> revisions;
    // The nonce is appended last, so a round sends code=c0de&state= followed by the value
    // begin_login has just handed out.
    const std::string linkWithCode = kDeepLinkPrefix + "code=c0de&state=";
    for (int round = 0; round < 2; ++round) {
        const std::string nonce = stateNonce(agent.ok("begin_login")["url"]);
        const Json done = agent.ok("complete_login", {{"uri", linkWithCode + nonce}});
        revisions.push_back(done["session_revision"]);
        // Ends the session so that the next round starts signed out. Both rounds use one agent and
        // one environment, so a differing revision cannot come from a fresh process.
        agent.ok("logout");
    }
    EXPECT_NE(revisions[0], revisions[1]);
}

// The link is built by a function because the nonce exists only once begin_login has run inside
// the test. It is a plain function pointer, so the lambdas in the table must not capture anything.
struct RejectedLink {
    const char* name;
    std::string (*link)(const std::string& nonce);
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const RejectedLink& link, std::ostream* out) {
    *out << link.name;
}

class RejectedDeepLink : public ::testing::TestWithParam<RejectedLink> {};

TEST_P(RejectedDeepLink, FailsTheWaitingSignInWithAuthenticationRequired) {
    SimEnv env;
    Agent agent(env);
    const Json begun = agent.ok("begin_login");
    const std::string nonce = stateNonce(begun["url"]);
    EXPECT_EQ(agent.error("complete_login", {{"uri", GetParam().link(nonce)}}),
              "authentication_required");
    const Json snapshot = agent.snapshot();
    EXPECT_EQ(snapshot["signed_in"], false);
    EXPECT_EQ(snapshot["login_error"], "authentication_required");
    // The attempt is over, not merely refused: login_state goes from waiting to null, where a
    // successful sign-in leaves "complete".
    EXPECT_EQ(snapshot["login_state"], nullptr);
    // The sign-in has ended: the client comes to the front to show why.
    EXPECT_NE(snapshot["login_event"], begun["login_event"]);
}

INSTANTIATE_TEST_SUITE_P(
    Links, RejectedDeepLink,
    ::testing::Values(
        RejectedLink{"WrongPrefix",
                     [](const std::string& n) {
                         // One letter differs, an s for the z, while the code and the nonce are
                         // good, so the prefix alone causes the refusal.
                         return "com.travaline.windows:/authorise?code=a&state=" + n;
                     }},
        RejectedLink{"OtherLetterCase",
                     [](const std::string& n) {
                         // The prefix is matched with regard to case, although URL schemes in
                         // general ignore it.
                         return "COM.TRAVALINE.WINDOWS:/authorize?code=a&state=" + n;
                     }},
        RejectedLink{"WrongState",
                     [](const std::string&) { return kDeepLinkPrefix + "code=a&state=forged"; }},
        RejectedLink{"NoCode", [](const std::string& n) { return kDeepLinkPrefix + "state=" + n; }},
        RejectedLink{"Denied",
                     [](const std::string& n) {
                         // The nonce is right, but the link reports an error in place of a code.
                         // The waiting sign-in ends with the same failure code as for a forged
                         // link.
                         return kDeepLinkPrefix + "error=access_denied&state=" + n;
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SignIn, AWaitingSignInExpires) {
    // The limit is 300 ms and the sleep below 400 ms, so the attempt is at least 100 ms overdue
    // when the snapshot is taken.
    SimEnv env(Json{{"timing", {{"login_timeout_ms", 300}}}});
    Agent agent(env);
    const std::string nonce = stateNonce(agent.ok("begin_login")["url"]);
    QThread::msleep(400);
    const Json snapshot = agent.snapshot();
    EXPECT_EQ(snapshot["login_state"], nullptr);
    EXPECT_EQ(snapshot["login_error"], "login_expired");
    // An expired attempt no longer counts as waiting, so the tool has no link to print.
    EXPECT_NE(runAgent(env, {"--sim-deep-link"}).exitCode, 0);
    // The nonce is the right one and only late, hence login_expired here and not the
    // authentication_required of a wrong link.
    EXPECT_EQ(agent.error("complete_login", {{"uri", kDeepLinkPrefix + "code=a&state=" + nonce}}),
              "login_expired");
    EXPECT_EQ(agent.snapshot()["signed_in"], false);
}

TEST(SignIn, CompleteLoginNeedsAUriText) {
    SimEnv env;
    Agent agent(env);
    // A number in place of text and a request with no data at all must get the same answer.
    EXPECT_EQ(agent.error("complete_login", {{"uri", 5}}), "invalid_request");
    EXPECT_EQ(agent.error("complete_login"), "invalid_request");
}

TEST(SignIn, DeepLinkToolNeedsAWaitingSignIn) {
    SimEnv env;
    const Finished result = runAgent(env, {"--sim-deep-link"});
    EXPECT_EQ(result.exitCode, 1);
    // The message goes to the error stream, so a caller reading the link from standard output gets
    // nothing it could take for one.
    EXPECT_TRUE(result.out.isEmpty());
    EXPECT_TRUE(result.err.contains("no sign-in is waiting")) << result.err.toStdString();
}

} // namespace
