#pragma once

#include "http_message.h"
#include "request_log.h"
#include "state_store.h"
#include "update_setup.h"

#include <QString>

#include <optional>

namespace agentsim {

// The service's update feed for Windows clients, as the demo serves it on the loopback address:
// a signed appcast naming the offered setup program, and that file. Both only to a request
// that carries an update ticket this agent's state granted and that has not expired, in the
// header "Authorization: TravalineWindowsUpdate <ticket>"; anything else gets 401. Every request
// is logged with its answer.
class UpdateFeed {
public:
    UpdateFeed(QString origin, StateStore& store, UpdateOffer& offer, RequestLog& log);

    // The answer when the request is for the feed's addresses; nothing for any other address.
    std::optional<HttpResponse> answer(const HttpRequest& request);

    static constexpr const char* kAppcastPath = "/mobile/v1/windows/update/appcast/";
    static constexpr const char* kFilesPath = "/mobile/v1/windows/update/files/";

private:
    // Empty when the ticket is granted and unexpired; otherwise why it is refused.
    QString refusal(const HttpRequest& request);
    QByteArray appcast(const UpdateSetup& setup) const;
    HttpResponse logged(const HttpRequest& request, HttpResponse response, const QString& why);

    QString origin_;
    StateStore& store_;
    UpdateOffer& offer_;
    RequestLog& log_;
};

} // namespace agentsim
