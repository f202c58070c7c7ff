/*
 * Serves the update appcast and the setup program it names, to requests that carry a granted
 * ticket. A request passes through the checks in a fixed order: address, method, ticket, offer,
 * and for a file its name. The ticket comes before the offer, so a caller without one gets 401
 * whether or not an update exists. Every answer to a feed address leaves through logged(), with an
 * empty reason when it succeeded. Ticket state is read from the shared store for each request.
 */
#include "update_feed.h"

#include "time_util.h"
#include "update_tickets.h"

#include <QFile>
#include <QUrl>

#include <cstdio>
#include <cstring>

namespace agentsim {

namespace {

// The trailing space belongs to the prefix. The literal has 23 characters and sizeof counts 24
// with the terminator, so cutting sizeof - 1 leaves exactly the ticket.
constexpr char kScheme[] = "TravalineWindowsUpdate ";

HttpResponse plain(int status, const QByteArray& text) {
    HttpResponse response;
    response.status = status;
    response.contentType = "text/plain; charset=utf-8";
    response.body = text + "\n";
    return response;
}

} // namespace

UpdateFeed::UpdateFeed(QString origin, StateStore& store, UpdateOffer& offer, RequestLog& log)
    : origin_(std::move(origin)), store_(store), offer_(offer), log_(log) {}

// The appcast path must match exactly, while the files path is a prefix whose remainder is the
// file name.
std::optional<HttpResponse> UpdateFeed::answer(const HttpRequest& request) {
    const bool appcastWanted = request.path == kAppcastPath;
    if (!appcastWanted && !request.path.startsWith(kFilesPath))
        return std::nullopt;
    if (request.method != "GET")
        return logged(request, plain(405, "Only GET is served here."), QStringLiteral("not GET"));
    if (const QString why = refusal(request); !why.isEmpty()) {
        HttpResponse response = plain(401, "A granted update ticket is needed.");
        response.headers.append(
            qMakePair(QByteArray("WWW-Authenticate"), QByteArray("TravalineWindowsUpdate")));
        return logged(request, response, why);
    }
    const std::optional<UpdateSetup> setup = offer_.current();
    if (!setup)
        return logged(request, plain(404, "No update is offered."), QStringLiteral("no offer"));
    if (appcastWanted) {
        HttpResponse response;
        response.contentType = "application/rss+xml; charset=utf-8";
        response.body = appcast(*setup);
        return logged(request, response, {});
    }
    // The requested name is only compared with the offered one, never used as a path; the file
    // opened below is the offer's own. Decoding undoes the encoding done in appcast(), so
    // "My%20Setup.exe" matches "My Setup.exe".
    const QByteArray name =
        QUrl::fromPercentEncoding(request.path.mid(qsizetype(std::strlen(kFilesPath)))).toUtf8();
    if (name != setup->fileName.toUtf8())
        return logged(request, plain(404, "No such file."), QStringLiteral("another file"));
    QFile file(setup->path);
    if (!file.open(QIODevice::ReadOnly))
        return logged(request, plain(503, "The file cannot be read."), file.errorString());
    HttpResponse response;
    response.contentType = "application/octet-stream";
    response.body = file.readAll();
    return logged(request, response, {});
}

QString UpdateFeed::refusal(const HttpRequest& request) {
    const QByteArray authorization = request.header("authorization");
    if (authorization.isEmpty())
        return QStringLiteral("no Authorization header");
    if (!authorization.startsWith(kScheme))
        return QStringLiteral("another Authorization scheme");
    const std::string ticket = authorization.mid(qsizetype(sizeof kScheme - 1)).toStdString();
    bool granted = false;
    // The check only reads the state and so does not use the ticket up: one ticket can fetch the
    // appcast and then the file until it expires. When the state cannot be read, the request is
    // refused.
    const bool read =
        store_.read([&](const Json& state) { granted = ticketGranted(state, ticket, nowMs()); });
    if (!read)
        return QStringLiteral("the shared state cannot be read");
    return granted ? QString() : QStringLiteral("a ticket not granted or expired");
}

QByteArray UpdateFeed::appcast(const UpdateSetup& setup) const {
    // Sparkle's RSS format; sparkle:version is the build, which the framework compares with the
    // running program's build.
    static const QString feed = QStringLiteral(R"(<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Travaline for Windows</title>
    <item>
      <title>Travaline %1 (build %2)</title>
      <enclosure url="%3" length="%4" type="application/octet-stream" sparkle:version="%2"
                 sparkle:shortVersionString="%1" sparkle:os="windows" sparkle:edSignature="%5"/>
    </item>
  </channel>
</rss>
)");
    const QString url = origin_ + QString::fromLatin1(kFilesPath) +
                        QString::fromLatin1(QUrl::toPercentEncoding(setup.fileName));
    // One arg() call with all the values replaces the markers in a single pass. Chained calls
    // would take a "%20" inside the encoded URL for another marker. Escaping keeps quotes and
    // ampersands from breaking the attributes.
    return feed
        .arg(QString::fromStdString(setup.version).toHtmlEscaped(), QString::number(setup.build),
             url.toHtmlEscaped(), QString::number(setup.bytes),
             QString::fromStdString(setup.signature).toHtmlEscaped())
        .toUtf8();
}

HttpResponse UpdateFeed::logged(const HttpRequest& request, HttpResponse response,
                                const QString& why) {
    // The request log gets every answer; standard error gets only those other than 200.
    log_.feedRequest(request.path.toStdString(), response.status, why.toStdString());
    if (response.status != 200) {
        std::fprintf(stderr, "agent-sim: update feed: %s answered %d: %s\n",
                     request.path.constData(), response.status, qPrintable(why));
    }
    return response;
}

} // namespace agentsim
