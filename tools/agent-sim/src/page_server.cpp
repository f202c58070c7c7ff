/*
 * Listens on the loopback port named by the origin and answers one HTTP request per connection.
 * ensureListening takes the port and records this process in the shared state, or accepts that
 * another agent on the same state already holds it. Each accepted socket gets its own request
 * reader; a complete request goes first to the update feed, if one is set, and then to the sign-in
 * page. The socket closes once the reply is written.
 */
#include "page_server.h"

#include "http_message.h"
#include "platform.h"
#include "process_record.h"

#include <QCoreApplication>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <cstdio>
#include <memory>

namespace agentsim {

namespace {

// A browser sends its request at once; a connection that does not is closed.
constexpr std::chrono::seconds kRequestTimeout{10};
constexpr int kMaxOpenConnections = 16;

} // namespace

PageServer::PageServer(const QString& origin, StateStore& store, QObject* parent)
    : QObject(parent), store_(store), port_(loopbackPort(origin)), page_(origin, store) {
    connect(&server_, &QTcpServer::newConnection, this, &PageServer::accept);
}

std::optional<quint16> PageServer::loopbackPort(const QString& origin) {
    const QUrl url(origin, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != QLatin1String("http") ||
        url.host() != QLatin1String("127.0.0.1") || url.port() <= 0 || !url.path().isEmpty() ||
        url.hasQuery() || url.hasFragment() || !url.userInfo().isEmpty()) {
        return std::nullopt;
    }
    return static_cast<quint16>(url.port());
}

bool PageServer::ensureListening() {
    if (!port_ || server_.isListening())
        return true;
    // The loopback address only: the page signs in whoever presses its button.
    if (server_.listen(QHostAddress::LocalHost, *port_)) {
        // The start time is stored beside the process id because the system reuses ids; the id
        // alone could point at an unrelated later process.
        const std::int64_t pid = QCoreApplication::applicationPid();
        store_.update([pid](Json& state) {
            state["page_server"] = {{"pid", pid}, {"started", platform::processStartTime(pid)}};
        });
        return true;
    }
    if (server_.serverError() == QAbstractSocket::AddressInUseError) {
        // True here leaves this server not listening, so a later call tries the port again and can
        // take over once the other agent has gone.
        if (servedByAnotherAgentOfThisState())
            return true;
        std::fprintf(stderr,
                     "agent-sim: cannot serve the sign-in page: 127.0.0.1:%u is held by a program "
                     "that does not share this agent's state (%s), such as another demo agent; "
                     "sign-ins fail until it lets go of the port\n",
                     static_cast<unsigned>(*port_), qPrintable(store_.statePath()));
        return false;
    }
    std::fprintf(stderr, "agent-sim: cannot serve the sign-in page on 127.0.0.1:%u: %s\n",
                 static_cast<unsigned>(*port_), qPrintable(server_.errorString()));
    return false;
}

bool PageServer::servedByAnotherAgentOfThisState() {
    bool served = false;
    const bool read = store_.read([&](const Json& state) {
        served = recordedProcessRunning(member(state, "page_server"), "pid", "started");
    });
    // A state that cannot be read counts as not served, so ensureListening reports the conflict.
    return read && served;
}

void PageServer::accept() {
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        if (openConnections_ >= kMaxOpenConnections) {
            // Dropped before the disconnected handler is attached, so a connection that was not
            // counted is not subtracted either.
            socket->abort();
            socket->deleteLater();
            continue;
        }
        ++openConnections_;
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            --openConnections_;
            socket->deleteLater();
        });
        // Shared pointers, because the reader and the flag must outlive this loop and are used by
        // handlers that run later.
        auto reader = std::make_shared<HttpRequestReader>();
        auto answered = std::make_shared<bool>(false);
        // Only the request has to come in time: a download of a setup program takes longer.
        QTimer::singleShot(kRequestTimeout, socket, [socket, answered] {
            if (!*answered)
                socket->abort();
        });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, reader, answered] {
            QByteArray reply;
            // A request may arrive in several pieces; the reader keeps what came before, and
            // NeedMore leaves this handler attached for the next piece.
            switch (reader->add(socket->readAll())) {
            case HttpRequestReader::Progress::NeedMore:
                return;
            case HttpRequestReader::Progress::Complete: {
                std::optional<HttpResponse> fromFeed;
                if (feed_ != nullptr)
                    fromFeed = feed_->answer(reader->request());
                reply = fromFeed ? fromFeed->toBytes() : page_.answer(reader->request()).toBytes();
                break;
            }
            case HttpRequestReader::Progress::Failed:
                reply = SignInPage::unreadable(reader->failureStatus()).toBytes();
                break;
            }
            // One request per connection: later bytes are not read.
            disconnect(socket, &QTcpSocket::readyRead, socket, nullptr);
            *answered = true;
            socket->write(reply);
            // Closes only after the queued reply has been sent, whereas abort would discard it.
            socket->disconnectFromHost();
        });
    }
}

} // namespace agentsim
