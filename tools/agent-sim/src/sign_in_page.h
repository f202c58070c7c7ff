#pragma once

#include "http_message.h"
#include "state_store.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>
#include <utility>

namespace agentsim {

// The service's authorisation page as the demo build serves it on the loopback address: the
// user approves or denies the sign-in that the agent began, and the answer goes back to the
// client as the deep link a real service would redirect to.
//
// It checks what a real service checks: the request names this client and its registered
// redirect address, and carries the state of a sign-in that is waiting. The decision is a form
// post with a one-time token from the page itself, so another page cannot sign anyone in.
class SignInPage {
public:
    // `origin` is the build's web origin, "http://127.0.0.1:<port>".
    SignInPage(QString origin, StateStore& store);

    HttpResponse answer(const HttpRequest& request);

    // The answer to a request that could not be read.
    static HttpResponse unreadable(int status);

private:
    HttpResponse authorizationPage(const HttpRequest& request);
    HttpResponse decision(const HttpRequest& request);

    // The nonce of the sign-in waiting in the shared state and the account's address; none when
    // no sign-in is waiting or it expired. Fails when the state cannot be read.
    bool readWaitingLogin(std::optional<std::string>* nonce, QString* email);

    QString issueToken(const std::string& nonce);
    std::optional<std::string> redeemToken(const QString& token);

    QString origin_;
    QByteArray host_;
    StateStore& store_;
    // Form tokens of the pages shown, each with the nonce of its sign-in; oldest first.
    std::deque<std::pair<QString, std::string>> tokens_;
};

} // namespace agentsim
