/*
 * Answers the browser's requests for the demo sign-in and sends the user's choice back to the
 * client as a deep link. answer checks the host and routes by path; authorizationPage shows the
 * form with a fresh token, and decision redeems that token and redirects. The nonce of the waiting
 * sign-in ties the steps together: it must match the query's state, is remembered with the token
 * and is compared again when the form comes back. The shared state is only read here, while the
 * tokens live in this object and end with it.
 */
#include "sign_in_page.h"

#include "login.h"
#include "service_state.h"
#include "time_util.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

namespace agentsim {

namespace {

constexpr const char* kAuthorizePath = "/mobile/authorize/";
constexpr const char* kDecisionPath = "/mobile/authorize/decision";
constexpr const char* kRedirectUri = "com.travaline.windows:/authorize";
// Pages held open at once; an old tab's token is dropped after this many newer pages.
constexpr std::size_t kMaxTokens = 32;

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// A resource that cannot be opened gives empty bytes, not an error, so page would then return an
// empty body.
QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/page/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Only the title is escaped here. The content goes in as HTML, so callers must escape any text
// they put into it. It is inserted last, so a placeholder for the title inside the content is left
// as it stands.
HttpResponse page(int status, const QString& title, const QString& content) {
    QString html = QString::fromUtf8(resource(QStringLiteral("page.html")));
    html.replace(QStringLiteral("{{title}}"), escaped(title));
    html.replace(QStringLiteral("{{content}}"), content);
    HttpResponse response;
    response.status = status;
    response.body = html.toUtf8();
    return response;
}

// Takes plain text for both parts. Passing them to one arg call fills both places in a single
// pass, so a "%2" inside the heading is not taken for a place to fill.
HttpResponse message(int status, const QString& heading, const QString& text) {
    return page(status, heading,
                QStringLiteral("<h1>%1</h1>\n<p>%2</p>").arg(escaped(heading), escaped(text)));
}

HttpResponse ended() {
    return message(410, QStringLiteral("This sign-in has ended"),
                   QStringLiteral("It expired, was finished or was replaced by a newer one. "
                                  "Return to Travaline and press Sign in again."));
}

HttpResponse unavailable() {
    return message(503, QStringLiteral("Sign-in is unavailable"),
                   QStringLiteral("The service could not be reached. Please try again."));
}

HttpResponse asset(const QString& name, const QByteArray& type) {
    HttpResponse response;
    response.contentType = type;
    response.body = resource(name);
    return response;
}

QString queryValue(const QUrlQuery& query, const QString& key) {
    // Two values for one key leave it unclear which one was meant.
    const QStringList values = query.allQueryItemValues(key, QUrl::FullyDecoded);
    // A missing key and a repeated key both give an empty string, so callers handle them alike, as
    // a value that was not sent.
    return values.size() == 1 ? values.first() : QString();
}

QUrlQuery formFields(const QByteArray& body) {
    // The replacement has to come before parsing and decoding. A real plus sign arrives as "%2B"
    // and is untouched by it: "a+b%2Bc" is read as "a b+c".
    QByteArray encoded = body;
    // In a form body "+" stands for a space, which QUrlQuery does not know.
    encoded.replace('+', "%20");
    return QUrlQuery(QString::fromLatin1(encoded));
}

// Both values are percent-encoded, so a "&" or "=" in them cannot start another parameter. The
// nonce goes back as "state", which lets the client match the answer to the sign-in it began.
QString deepLink(const QString& parameter, const QString& value, const std::string& nonce) {
    return QString::fromLatin1(kDeepLinkPrefix) + parameter + u'=' +
           QString::fromLatin1(QUrl::toPercentEncoding(value)) + QStringLiteral("&state=") +
           QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(nonce)));
}

// Status 303 makes the browser follow the link with a GET instead of repeating the form post. The
// body offers the same link for a browser that does not follow it.
HttpResponse redirectTo(const QString& link) {
    HttpResponse response = page(
        303, QStringLiteral("Returning to Travaline"),
        QStringLiteral("<h1>Returning to Travaline</h1>\n<p><a href=\"%1\">Open Travaline</a> if "
                       "it does not come forward by itself.</p>")
            .arg(escaped(link)));
    response.headers.append({"Location", link.toLatin1()});
    return response;
}

} // namespace

SignInPage::SignInPage(QString origin, StateStore& store)
    : origin_(std::move(origin)), host_(QUrl(origin_).authority().toLatin1()), store_(store) {}

HttpResponse SignInPage::unreadable(int status) {
    return message(status, QStringLiteral("Request not understood"),
                   QStringLiteral("The browser sent a request this page cannot read."));
}

HttpResponse SignInPage::answer(const HttpRequest& request) {
    // Only addresses on this origin reach the page: a name that another site makes resolve to
    // the loopback address must not read it.
    if (request.header("host") != host_) {
        return message(421, QStringLiteral("Wrong address"),
                       QStringLiteral("This page answers only on %1.").arg(origin_));
    }
    // The decision address is handled before the general GET check because it is the only one that
    // takes a POST.
    if (request.path == kDecisionPath) {
        if (request.method != "POST")
            return message(405, QStringLiteral("Not allowed"), QStringLiteral("Use the page."));
        return decision(request);
    }
    if (request.method != "GET") {
        return message(405, QStringLiteral("Not allowed"),
                       QStringLiteral("This address takes no posted data."));
    }
    if (request.path == kAuthorizePath)
        return authorizationPage(request);
    if (request.path == "/mobile/authorize/page.css")
        return asset(QStringLiteral("page.css"), "text/css; charset=utf-8");
    if (request.path == "/mobile/authorize/logo.png")
        return asset(QStringLiteral("logo.png"), "image/png");
    if (request.path == "/mobile/authorize/logo-dark.png")
        return asset(QStringLiteral("logo-dark.png"), "image/png");
    if (request.path == "/contact/" || request.path == "/dashboard/billing/") {
        return message(200, QStringLiteral("Not part of the demo"),
                       QStringLiteral("The service shows this page on its real website. In the "
                                      "demo only signing in is served on this computer."));
    }
    return message(404, QStringLiteral("Page not found"),
                   QStringLiteral("There is no page at this address."));
}

// Checks the query's fixed values first, then compares its state with the sign-in now waiting.
// Only a request that passes both gets a form and a token, so refused requests do not push older
// tokens out of the list.
HttpResponse SignInPage::authorizationPage(const HttpRequest& request) {
    const QUrlQuery query(QString::fromLatin1(request.query));
    // A real service refuses a request that does not name a registered client and its
    // registered redirect address: it never sends a sign-in anywhere else.
    if (queryValue(query, QStringLiteral("client")) != QLatin1String("windows") ||
        queryValue(query, QStringLiteral("response_type")) != QLatin1String("code") ||
        queryValue(query, QStringLiteral("redirect_uri")) != QLatin1String(kRedirectUri) ||
        queryValue(query, QStringLiteral("state")).isEmpty()) {
        return message(400, QStringLiteral("This sign-in request is not valid"),
                       QStringLiteral("Return to Travaline and press Sign in again."));
    }
    std::optional<std::string> nonce;
    QString email;
    if (!readWaitingLogin(&nonce, &email))
        return unavailable();
    // No waiting sign-in and a different one get the same answer: this link can no longer be used.
    if (!nonce || QString::fromStdString(*nonce) != queryValue(query, QStringLiteral("state")))
        return ended();

    const QString account =
        email.isEmpty() ? QString()
                        : QStringLiteral("<p class=\"account\">%1</p>\n").arg(escaped(email));
    // The three values are filled in one pass, so a "%2" or "%3" in the account's address stays
    // plain text. The account part is already HTML with its address escaped. Each load of the page
    // issues its own token, so two open tabs do not share one.
    const QString content =
        QStringLiteral(
            "<h1>Sign in to Travaline</h1>\n"
            "<p>Travaline for Windows on this computer asks to use your account.</p>\n"
            "%1"
            "<form method=\"post\" action=\"%2\">\n"
            "<input type=\"hidden\" name=\"token\" value=\"%3\">\n"
            "<div class=\"actions\">\n"
            "<button class=\"outlined\" type=\"submit\" name=\"decision\" "
            "value=\"deny\">Deny</button>\n"
            "<button class=\"filled\" type=\"submit\" name=\"decision\" "
            "value=\"approve\">Allow</button>\n"
            "</div>\n"
            "</form>\n"
            "<p class=\"note\">Demo: the simulated agent serves this page on this computer.</p>")
            .arg(account, QLatin1String(kDecisionPath), escaped(issueToken(*nonce)));
    return page(200, QStringLiteral("Sign in to Travaline"), content);
}

HttpResponse SignInPage::decision(const HttpRequest& request) {
    // Browsers name the page a form was posted from; a post from any other site is refused
    // before its token is looked at.
    const QByteArray origin = request.header("origin");
    // A request without an Origin header goes on to the token check.
    if (!origin.isEmpty() && origin != origin_.toLatin1()) {
        return message(403, QStringLiteral("Not allowed"),
                       QStringLiteral("Sign-ins are approved only on this page."));
    }
    const QUrlQuery fields = formFields(request.body);
    const QString choice = queryValue(fields, QStringLiteral("decision"));
    // The choice is checked before the token is redeemed, so a post without a usable decision does
    // not use the token up.
    if (choice != QLatin1String("approve") && choice != QLatin1String("deny")) {
        return message(400, QStringLiteral("No decision"),
                       QStringLiteral("Choose Allow or Deny on the sign-in page."));
    }
    // Redeeming removes the token, so sending the same form twice gets the "ended" page the second
    // time.
    const std::optional<std::string> pageNonce =
        redeemToken(queryValue(fields, QStringLiteral("token")));
    if (!pageNonce)
        return ended();
    // The page may have stood open while the sign-in moved on; an old page's answer must not
    // end a newer sign-in.
    std::optional<std::string> nonce;
    QString email;
    if (!readWaitingLogin(&nonce, &email))
        return unavailable();
    // pageNonce holds a value here, so an empty nonce also counts as different. Past this line
    // nonce is set and can be dereferenced.
    if (nonce != pageNonce)
        return ended();

    if (choice == QLatin1String("deny"))
        return redirectTo(
            deepLink(QStringLiteral("error"), QStringLiteral("access_denied"), *nonce));
    // The code is 32 random hex characters and is not stored here. Neither answer changes the
    // shared state; the outcome travels only in the link.
    return redirectTo(
        deepLink(QStringLiteral("code"), QString::fromStdString(randomHex(16)), *nonce));
}

bool SignInPage::readWaitingLogin(std::optional<std::string>* nonce, QString* email) {
    // Both values come from one read, so they belong to the same state. When the read fails the
    // caller must not use them, which is why both callers test the result first.
    return store_.read([&](const Json& state) {
        *nonce = waitingLoginNonce(state, nowMs());
        *email = QString::fromStdString(stringOr(member(state, "account"), "email", ""));
    });
}

QString SignInPage::issueToken(const std::string& nonce) {
    QString token = QString::fromStdString(randomHex(16));
    tokens_.emplace_back(token, nonce);
    // The new token is added before the oldest is dropped, so the list settles at 32 entries and
    // the token just issued is always kept.
    if (tokens_.size() > kMaxTokens)
        tokens_.pop_front();
    return token;
}

std::optional<std::string> SignInPage::redeemToken(const QString& token) {
    for (auto it = tokens_.begin(); it != tokens_.end(); ++it) {
        // The empty check keeps a form with a missing or repeated token field, which queryValue
        // reads as empty, from matching.
        if (!token.isEmpty() && it->first == token) {
            // The nonce is copied out first because erasing destroys the entry. The loop is left
            // at once, since the iterator is no longer valid either.
            std::string nonce = it->second;
            tokens_.erase(it);
            return nonce;
        }
    }
    return std::nullopt;
}

} // namespace agentsim
