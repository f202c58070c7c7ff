#pragma once

#include "http_message.h"
#include "page_text.h"
#include "state_store.h"

#include <QString>

#include <deque>
#include <optional>
#include <string>

namespace agentsim {

// The service's authorisation page as the demo build serves it on the loopback address: the
// user approves or denies the sign-in that the agent began, and the answer goes back to the
// client as the deep link a real service would redirect to.
//
// It checks what a real service checks: the request names this client and its registered
// redirect address, and carries the state of a sign-in that is waiting. The decision is a form
// post with a one-time token from the page itself, so another page cannot sign anyone in.
//
// After the decision the browser is sent to a receipt page on this origin, which says what
// happened and hands the deep link on. A browser never shows the body of a redirect to another
// scheme, so without it the tab would keep showing the buttons.
class SignInPage {
public:
    // `origin` is the build's web origin, "http://127.0.0.1:<port>".
    SignInPage(QString origin, StateStore& store);

    HttpResponse answer(const HttpRequest& request);

    // The answer to a request that could not be read.
    static HttpResponse unreadable(int status);

private:
    // One page shown: its form token, the sign-in it belongs to, and once answered, the answer.
    struct ShownPage {
        QString token;
        std::string nonce;
        bool answered = false;
        bool approved = false;
        QString deepLink;
        QString receipt;
    };

    // What the shared state says of sign-ins, read afresh for each request.
    struct LoginView {
        std::optional<std::string> waitingNonce; // none when none waits or it expired
        bool signedIn = false;
        QString email;
    };

    HttpResponse authorizationPage(const HttpRequest& request, PageLanguage language);
    HttpResponse decision(const HttpRequest& request, PageLanguage language);
    HttpResponse receiptPage(const HttpRequest& request, PageLanguage language);

    // Fails when the state cannot be read.
    bool readLogin(LoginView* view);

    ShownPage& showPage(const std::string& nonce);
    ShownPage* pageWithToken(const QString& token);
    ShownPage* pageWithReceipt(const QString& receipt);

    QString origin_;
    QByteArray host_;
    StateStore& store_;
    // The pages shown, oldest first; an old tab's page is forgotten after this many newer ones.
    std::deque<ShownPage> pages_;
};

} // namespace agentsim
