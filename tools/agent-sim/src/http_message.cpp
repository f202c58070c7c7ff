/*
 * Reads one HTTP request from bytes that arrive in pieces, and writes a response as bytes.
 * HttpRequestReader::add collects input until the blank line that ends the head, has parseHead
 * check it and learn the body's length, then waits for that many bytes. A failure leaves an HTTP
 * status in failureStatus_ for the reply. Responses announce that the connection closes, so a
 * connection carries one exchange.
 */
#include "http_message.h"

#include <algorithm>

namespace agentsim {

namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 303:
        return "See Other";
    case 400:
        return "Bad Request";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 405:
        return "Method Not Allowed";
    case 410:
        return "Gone";
    case 413:
        return "Content Too Large";
    case 421:
        return "Misdirected Request";
    case 431:
        return "Request Header Fields Too Large";
    case 501:
        return "Not Implemented";
    case 503:
        return "Service Unavailable";
    default:
        return "Error";
    }
}

bool isToken(const QByteArray& text) {
    const auto isTokenCharacter = [](const char c) {
        const bool letterOrDigit =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        // The list has no space or colon, so "Host " with a trailing space is not a token.
        return letterOrDigit || QByteArray("!#$%&'*+-.^_`|~").indexOf(c) >= 0;
    };
    return !text.isEmpty() && std::ranges::all_of(text, isTokenCharacter);
}

} // namespace

// Names are stored in lower case, so the argument must be too. An absent header and an empty one
// both give an empty value.
QByteArray HttpRequest::header(const QByteArray& lowerCaseName) const {
    const auto it = headers.find(lowerCaseName);
    return it == headers.end() ? QByteArray() : it->second;
}

QByteArray HttpResponse::toBytes() const {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    out += "Content-Type: " + contentType + "\r\n";
    // Counted in bytes, as body is a QByteArray.
    out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    out += "Connection: close\r\n";
    // The page carries the sign-in's state in its address and a form token: it is never cached,
    // never framed by another page, and names itself as a referrer to itself only. With no
    // referrer at all a browser posts its form with the origin "null", which cannot be told
    // apart from a post by a sandboxed page of another site.
    out += "Cache-Control: no-store\r\n";
    out += "Referrer-Policy: same-origin\r\n";
    out += "X-Content-Type-Options: nosniff\r\n";
    out += "X-Frame-Options: DENY\r\n";
    out += "Content-Security-Policy: default-src 'none'; style-src 'self'; img-src 'self'; "
           "frame-ancestors 'none'; base-uri 'none'\r\n";
    // These are added to the fixed headers, not put in their place: a name used above would be
    // sent twice.
    for (const auto& [name, value] : headers)
        out += name + ": " + value + "\r\n";
    out += "\r\n";
    out += body;
    return out;
}

// Returns Failed so that add can pass it straight on; parseHead uses it just to record the status.
HttpRequestReader::Progress HttpRequestReader::fail(int status) {
    failureStatus_ = status;
    return Progress::Failed;
}

HttpRequestReader::Progress HttpRequestReader::add(const QByteArray& bytes) {
    buffer_ += bytes;
    // A negative bodyBytes_ means the head is still unread. The search covers the whole buffer
    // each time, so a blank line split between two calls is still found.
    if (bodyBytes_ < 0) {
        const qsizetype end = buffer_.indexOf("\r\n\r\n");
        if (end < 0)
            return buffer_.size() > kMaxHeadBytes ? fail(431) : Progress::NeedMore;
        // Needed besides the check above, since an oversized head may arrive together with its
        // end.
        if (end > kMaxHeadBytes)
            return fail(431);
        if (!parseHead(buffer_.left(end)))
            return Progress::Failed;
        // Drops the head and the four bytes of its end mark, leaving only body bytes in the
        // buffer.
        buffer_.remove(0, end + 4);
    }
    if (buffer_.size() < bodyBytes_)
        return Progress::NeedMore;
    request_.body = buffer_.left(bodyBytes_);
    return Progress::Complete;
}

bool HttpRequestReader::parseHead(const QByteArray& head) {
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.first().trimmed().split(' ');
    // Splitting at single spaces makes a doubled space yield a fourth part and so a 400. The
    // target must be a path; a full URL is refused.
    if (requestLine.size() != 3 || !isToken(requestLine[0]) || !requestLine[1].startsWith('/') ||
        !requestLine[2].startsWith("HTTP/1.")) {
        fail(400);
        return false;
    }
    request_.method = requestLine[0];
    const QByteArray& target = requestLine[1];
    // Only the first question mark divides: "/a?b=1?c" gives path "/a" and query "b=1?c".
    const qsizetype question = target.indexOf('?');
    request_.path = question < 0 ? target : target.left(question);
    request_.query = question < 0 ? QByteArray() : target.mid(question + 1);

    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        // Covers a missing colon (-1) and an empty name (0).
        if (colon <= 0 || !isToken(line.left(colon))) {
            fail(400);
            return false;
        }
        const QByteArray name = line.left(colon).toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        // Two differing copies of a header that decides how to read the request would let a
        // proxy and this server see different requests; refuse them.
        if (request_.headers.contains(name) && request_.headers[name] != value) {
            fail(400);
            return false;
        }
        request_.headers[name] = value;
    }
    // The body is measured by Content-Length alone, so another framing cannot be read.
    if (!request_.header("transfer-encoding").isEmpty()) {
        fail(501);
        return false;
    }
    const QByteArray length = request_.header("content-length");
    if (length.isEmpty()) {
        bodyBytes_ = 0;
        return true;
    }
    bool number = false;
    const qlonglong declared = length.toLongLong(&number);
    // toLongLong accepts a leading plus, which a Content-Length may not have, so "+5" is refused
    // separately.
    if (!number || declared < 0 || length.startsWith('+')) {
        fail(400);
        return false;
    }
    // Checked while still 64 bits wide, before the cast to qsizetype, and before any waiting for
    // the body.
    if (declared > kMaxBodyBytes) {
        fail(413);
        return false;
    }
    bodyBytes_ = static_cast<qsizetype>(declared);
    return true;
}

} // namespace agentsim
