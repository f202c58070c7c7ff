#include "sign_in_page.h"

#include "login.h"
#include "service_state.h"
#include "time_util.h"

#include <QFile>
#include <QUrl>
#include <QUrlQuery>

#include <map>

namespace agentsim {

namespace {

constexpr const char* kAuthorizePath = "/mobile/authorize/";
constexpr const char* kDecisionPath = "/mobile/authorize/decision";
constexpr const char* kReceiptPath = "/mobile/authorize/done";
constexpr const char* kRedirectUri = "com.travaline.windows:/authorize";
// Pages held open at once; an old tab's page is forgotten after this many newer pages.
constexpr std::size_t kMaxPages = 32;

QString escaped(const QString& text) {
    return text.toHtmlEscaped();
}

// A resource that cannot be opened gives empty bytes, not an error, so page would then return an
// empty body.
QByteArray resource(const QString& name) {
    QFile file(QStringLiteral(":/page/") + name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Fills the page template in one pass, so nothing a value carries is taken for a placeholder.
QString filled(const QString& layout, const std::map<QString, QString>& values) {
    QString out;
    qsizetype at = 0;
    while (at < layout.size()) {
        const qsizetype open = layout.indexOf(QStringLiteral("{{"), at);
        const qsizetype close = open < 0 ? -1 : layout.indexOf(QStringLiteral("}}"), open);
        if (close < 0) {
            out += layout.mid(at);
            break;
        }
        out += layout.mid(at, open - at);
        const auto value = values.find(layout.mid(open + 2, close - open - 2));
        out += value == values.end() ? QString() : value->second;
        at = close + 2;
    }
    return out;
}

struct PageParts {
    QString title;
    QString content;
    QString head; // further elements of the head, already HTML
};

HttpResponse page(int status, PageLanguage language, const PageParts& parts) {
    const QString html =
        filled(QString::fromUtf8(resource(QStringLiteral("page.html"))),
               {{QStringLiteral("lang"), QString::fromLatin1(languageTag(language))},
                {QStringLiteral("dir"),
                 isRightToLeft(language) ? QStringLiteral("rtl") : QStringLiteral("ltr")},
                {QStringLiteral("title"), escaped(parts.title)},
                {QStringLiteral("head"), parts.head},
                {QStringLiteral("content"), parts.content}});
    HttpResponse response;
    response.status = status;
    response.body = html.toUtf8();
    response.headers.append({QByteArray("Content-Language"), QByteArray(languageTag(language))});
    // The same address answers in another language for another browser.
    response.headers.append({QByteArray("Vary"), QByteArray("Accept-Language")});
    return response;
}

HttpResponse message(int status, PageLanguage language, PageText heading, const QString& text) {
    const QString title = pageText(heading, language);
    return page(status, language,
                {title, QStringLiteral("<h1>%1</h1>\n<p>%2</p>").arg(escaped(title), escaped(text)),
                 QString()});
}

HttpResponse message(int status, PageLanguage language, PageText heading, PageText text) {
    return message(status, language, heading, pageText(text, language));
}

HttpResponse ended(PageLanguage language) {
    return message(410, language, PageText::EndedTitle, PageText::EndedText);
}

HttpResponse unavailable(PageLanguage language) {
    return message(503, language, PageText::UnavailableTitle, PageText::UnavailableText);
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

HttpResponse seeOther(const QString& location) {
    HttpResponse response;
    response.status = 303;
    response.contentType = "text/plain; charset=utf-8";
    response.headers.append({"Location", location.toLatin1()});
    return response;
}

// Browsers name the site a form was posted from, in Origin and, in newer ones, Sec-Fetch-Site.
// A post from another site, or from an opaque origin ("null": a sandboxed frame, a data:
// address), is refused before its token is looked at. Tools that name no site are let through:
// no other site can make a browser post without them.
bool postedFromThisSite(const HttpRequest& request, const QByteArray& origin) {
    const QByteArray postedFrom = request.header("origin");
    const QByteArray fetchSite = request.header("sec-fetch-site");
    return (postedFrom.isEmpty() || postedFrom == origin) &&
           (fetchSite.isEmpty() || fetchSite == "same-origin");
}

} // namespace

SignInPage::SignInPage(QString origin, StateStore& store)
    : origin_(std::move(origin)), host_(QUrl(origin_).authority().toLatin1()), store_(store) {}

HttpResponse SignInPage::unreadable(int status) {
    return message(status, PageLanguage::English, PageText::UnreadableTitle,
                   PageText::UnreadableText);
}

HttpResponse SignInPage::answer(const HttpRequest& request) {
    const PageLanguage language = negotiatePageLanguage(request.header("accept-language"));
    // Only addresses on this origin reach the page: a name that another site makes resolve to
    // the loopback address must not read it.
    if (request.header("host") != host_) {
        return message(421, language, PageText::WrongAddressTitle,
                       pageText(PageText::WrongAddressText, language).arg(origin_));
    }
    if (request.path == kDecisionPath) {
        if (request.method != "POST")
            return message(405, language, PageText::NotAllowedTitle, PageText::UsePage);
        return decision(request, language);
    }
    if (request.method != "GET")
        return message(405, language, PageText::NotAllowedTitle, PageText::NoPostedData);
    if (request.path == kAuthorizePath)
        return authorizationPage(request, language);
    if (request.path == kReceiptPath)
        return receiptPage(request, language);
    if (request.path == "/mobile/authorize/page.css")
        return asset(QStringLiteral("page.css"), "text/css; charset=utf-8");
    if (request.path == "/mobile/authorize/logo.png")
        return asset(QStringLiteral("logo.png"), "image/png");
    if (request.path == "/mobile/authorize/logo-dark.png")
        return asset(QStringLiteral("logo-dark.png"), "image/png");
    if (request.path == "/contact/" || request.path == "/dashboard/billing/")
        return message(200, language, PageText::NotDemoTitle, PageText::NotDemoText);
    return message(404, language, PageText::NotFoundTitle, PageText::NotFoundText);
}

HttpResponse SignInPage::authorizationPage(const HttpRequest& request, PageLanguage language) {
    const QUrlQuery query(QString::fromLatin1(request.query));
    // A real service refuses a request that does not name a registered client and its
    // registered redirect address: it never sends a sign-in anywhere else.
    if (queryValue(query, QStringLiteral("client")) != QLatin1String("windows") ||
        queryValue(query, QStringLiteral("response_type")) != QLatin1String("code") ||
        queryValue(query, QStringLiteral("redirect_uri")) != QLatin1String(kRedirectUri) ||
        queryValue(query, QStringLiteral("state")).isEmpty()) {
        return message(400, language, PageText::InvalidTitle, PageText::InvalidText);
    }
    LoginView login;
    if (!readLogin(&login))
        return unavailable(language);
    if (!login.waitingNonce ||
        QString::fromStdString(*login.waitingNonce) != queryValue(query, QStringLiteral("state")))
        return ended(language);

    // The address is read left to right inside a right-to-left page.
    const QString account =
        login.email.isEmpty()
            ? QString()
            : QStringLiteral("<p class=\"account\" dir=\"ltr\">%1</p>\n").arg(escaped(login.email));
    const QString title = pageText(PageText::SignInTitle, language);
    const QString content =
        QStringLiteral("<h1>%1</h1>\n"
                       "<p>%2</p>\n"
                       "%3"
                       "<form method=\"post\" action=\"%4\">\n"
                       "<input type=\"hidden\" name=\"token\" value=\"%5\">\n"
                       "<div class=\"actions\">\n"
                       "<button class=\"outlined\" type=\"submit\" name=\"decision\" "
                       "value=\"deny\">%6</button>\n"
                       "<button class=\"filled\" type=\"submit\" name=\"decision\" "
                       "value=\"approve\">%7</button>\n"
                       "</div>\n"
                       "</form>\n"
                       "<p class=\"note\">%8</p>")
            .arg(escaped(title),
                 escaped(pageText(PageText::SignInAsks, language).arg(askingProgram(language))),
                 account, QLatin1String(kDecisionPath),
                 escaped(showPage(*login.waitingNonce).token),
                 escaped(pageText(PageText::Deny, language)),
                 escaped(pageText(PageText::Allow, language)),
                 escaped(pageText(PageText::DemoNote, language)));
    return page(200, language, {title, content, QString()});
}

HttpResponse SignInPage::decision(const HttpRequest& request, PageLanguage language) {
    if (!postedFromThisSite(request, origin_.toLatin1()))
        return message(403, language, PageText::NotAllowedTitle, PageText::ForeignPost);
    const QUrlQuery fields = formFields(request.body);
    const QString choice = queryValue(fields, QStringLiteral("decision"));
    if (choice != QLatin1String("approve") && choice != QLatin1String("deny"))
        return message(400, language, PageText::NoDecisionTitle, PageText::NoDecisionText);
    ShownPage* shown = pageWithToken(queryValue(fields, QStringLiteral("token")));
    if (shown == nullptr)
        return ended(language);
    // A page answered already (a second press, a resent form) answers as it did the first time:
    // the receipt shows where that sign-in stands now.
    if (shown->answered)
        return seeOther(QLatin1String(kReceiptPath) + QStringLiteral("?receipt=") + shown->receipt);

    // The page may have stood open while the sign-in moved on; an old page's answer must not
    // end a newer sign-in.
    LoginView login;
    if (!readLogin(&login))
        return unavailable(language);
    if (login.waitingNonce != shown->nonce)
        return ended(language);

    shown->answered = true;
    shown->approved = choice == QLatin1String("approve");
    shown->deepLink =
        shown->approved
            ? deepLink(QStringLiteral("code"), QString::fromStdString(randomHex(16)), shown->nonce)
            : deepLink(QStringLiteral("error"), QStringLiteral("access_denied"), shown->nonce);
    shown->receipt = QString::fromStdString(randomHex(16));
    return seeOther(QLatin1String(kReceiptPath) + QStringLiteral("?receipt=") + shown->receipt);
}

HttpResponse SignInPage::receiptPage(const HttpRequest& request, PageLanguage language) {
    const QUrlQuery query(QString::fromLatin1(request.query));
    const ShownPage* shown = pageWithReceipt(queryValue(query, QStringLiteral("receipt")));
    if (shown == nullptr)
        return ended(language);
    LoginView login;
    if (!readLogin(&login))
        return unavailable(language);

    if (login.waitingNonce == shown->nonce) {
        // The client has not had the answer yet: the link is followed at once, and offered in
        // case the browser asks first or the user dismissed its question.
        const PageText heading = shown->approved ? PageText::AllowedTitle : PageText::DeniedTitle;
        const PageText text = shown->approved ? PageText::AllowedText : PageText::DeniedText;
        const QString title = pageText(heading, language);
        const QString link = escaped(shown->deepLink);
        const QString content =
            QStringLiteral("<h1>%1</h1>\n<p>%2</p>\n"
                           "<div class=\"actions\"><a class=\"button filled\" id=\"open-client\" "
                           "href=\"%3\">%4</a></div>\n"
                           "<p class=\"note\">%5</p>")
                .arg(escaped(title), escaped(pageText(text, language)), link,
                     escaped(pageText(PageText::OpenTravaline, language)),
                     escaped(pageText(PageText::ReturnNote, language)));
        return page(
            200, language,
            {title, content,
             QStringLiteral("<meta http-equiv=\"refresh\" content=\"0; url=%1\">\n").arg(link)});
    }
    // Reloaded once the client has the answer: what became of it, and never a request to sign
    // in again to someone who is signed in.
    if (login.signedIn)
        return message(200, language, PageText::SignedInTitle, PageText::SignedInText);
    if (!shown->approved)
        return message(200, language, PageText::DeniedTitle, PageText::DeniedDoneText);
    return ended(language);
}

bool SignInPage::readLogin(LoginView* view) {
    return store_.read([&](const Json& state) {
        view->waitingNonce = waitingLoginNonce(state, nowMs());
        view->signedIn = isSignedIn(state);
        view->email = QString::fromStdString(stringOr(member(state, "account"), "email", ""));
    });
}

SignInPage::ShownPage& SignInPage::showPage(const std::string& nonce) {
    ShownPage shown;
    shown.token = QString::fromStdString(randomHex(16));
    shown.nonce = nonce;
    pages_.push_back(std::move(shown));
    if (pages_.size() > kMaxPages)
        pages_.pop_front();
    return pages_.back();
}

SignInPage::ShownPage* SignInPage::pageWithToken(const QString& token) {
    for (ShownPage& shown : pages_) {
        if (!token.isEmpty() && shown.token == token)
            return &shown;
    }
    return nullptr;
}

SignInPage::ShownPage* SignInPage::pageWithReceipt(const QString& receipt) {
    for (ShownPage& shown : pages_) {
        if (!receipt.isEmpty() && shown.receipt == receipt)
            return &shown;
    }
    return nullptr;
}

} // namespace agentsim
