#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

#include <map>

// The little of HTTP/1.1 the sign-in page needs: one request per connection, answered and closed.
namespace agentsim {

struct HttpRequest {
    QByteArray method;
    QByteArray path;                          // the target before "?", still percent-encoded
    QByteArray query;                         // the target after "?", without it
    std::map<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;

    QByteArray header(const QByteArray& lowerCaseName) const;
};

struct HttpResponse {
    int status = 200;
    QByteArray contentType = "text/html; charset=utf-8";
    QByteArray body;
    QList<QPair<QByteArray, QByteArray>> headers;

    // The whole response, with the headers every page of this server carries.
    QByteArray toBytes() const;
};

// Collects the bytes of one request as they arrive. Sizes are capped: a browser's request for
// this page is a few hundred bytes, and nothing larger needs to be held.
class HttpRequestReader {
public:
    enum class Progress { NeedMore, Complete, Failed };

    Progress add(const QByteArray& bytes);

    const HttpRequest& request() const { return request_; }
    // The status to answer with after Failed: 400, 413, 431 or 501.
    int failureStatus() const { return failureStatus_; }

    static constexpr qsizetype kMaxHeadBytes = qsizetype{8} * 1024;
    static constexpr qsizetype kMaxBodyBytes = qsizetype{8} * 1024;

private:
    Progress fail(int status);
    bool parseHead(const QByteArray& head);

    QByteArray buffer_;
    HttpRequest request_;
    qsizetype bodyBytes_ = -1; // known once the head is read
    int failureStatus_ = 400;
};

} // namespace agentsim
