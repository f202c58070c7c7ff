#pragma once

#include "sign_in_page.h"
#include "state_store.h"
#include "update_feed.h"

#include <QObject>
#include <QTcpServer>

#include <optional>

namespace agentsim {

// Serves the service's pages (above all the sign-in page) on the loopback address when the build's
// web origin is a loopback one (a demo build). Any agent on the shared state can serve them,
// since each request reads that state afresh; the first one to take the port does, and names
// itself in the shared state so the others know the port is held by one of theirs.
class PageServer : public QObject {
public:
    PageServer(const QString& origin, StateStore& store, QObject* parent = nullptr);

    // The port of an origin "http://127.0.0.1:<port>"; none for any other origin, such as the
    // real service's.
    static std::optional<quint16> loopbackPort(const QString& origin);

    // Starts serving unless this agent already does or the origin is not a loopback one. A port
    // held by another agent on the same state is left to it. False when the page cannot be
    // served at all: the port is held by a program that does not share this state, such as a
    // demo agent of another user or test, whose page would answer for other sign-ins.
    bool ensureListening();

    // Answers the update feed's addresses too.
    void serveUpdateFeed(UpdateFeed* feed) { feed_ = feed; }

private:
    void accept();
    bool servedByAnotherAgentOfThisState();

    StateStore& store_;
    std::optional<quint16> port_;
    SignInPage page_;
    UpdateFeed* feed_ = nullptr;
    QTcpServer server_;
    int openConnections_ = 0;
};

} // namespace agentsim
