#pragma once

#include "bridge/json.h"
#include "travaline_app_export.h"

#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <optional>
#include <string>

namespace travaline {

// The decisions and formats of the sign-in, connection, account and settings panels, kept
// free of Qt Quick so that tables of cases reach them.

// Wraps text in a left-to-right isolate, so numbers, units and dates keep their order inside
// right-to-left text.
TRAVALINE_APP_EXPORT QString leftToRight(const QString& text);

// A byte count as gibibytes with one decimal and a full stop: "1.5 GiB".
TRAVALINE_APP_EXPORT QString gibibytes(double bytes);

// A timestamp's calendar date in `zone` as "yyyy-MM-dd". A value without a zone designator is
// a time in `zone` already. Nothing when the value is not an ISO-8601 date or date-time.
TRAVALINE_APP_EXPORT std::optional<QString> calendarDate(const QString& value,
                                                         const QTimeZone& zone);

// Elapsed seconds as H:MM:SS, the hours without leading zeros.
TRAVALINE_APP_EXPORT QString elapsedText(std::int64_t seconds);

// Seconds connected at `nowSeconds`: 0 without a "connected_at" number.
TRAVALINE_APP_EXPORT std::int64_t elapsedSeconds(const Json& connectedAt, std::int64_t nowSeconds);

// The usage bar's fill: 0 without a limit or with a limit of 0, else used / limit within 0..1.
TRAVALINE_APP_EXPORT double usageFill(double used, std::optional<double> limit);

// Whether the agent's sign-in address may be opened: it parses, its host is the service's web
// host exactly, and it begins with the origin followed by "/mobile/authorize/?".
TRAVALINE_APP_EXPORT bool isAuthorizationAddress(const QString& address, const QString& webOrigin);

// The connect button: what a press sends, and whether it can be pressed. Without access a user
// cannot start a connection but can still end or cancel one.
struct ConnectButton {
    std::string command; // "connect" or "disconnect"
    bool enabled = false;
    friend bool operator==(const ConnectButton&, const ConnectButton&) = default;
};
TRAVALINE_APP_EXPORT ConnectButton connectButton(const std::string& connectionState,
                                                 bool accessAllowed, bool busy);
TRAVALINE_APP_EXPORT bool isInTransition(const std::string& connectionState);

// The diagnostics report: "app_version", "state" and, when the snapshot's "diagnostics" is an
// object, "connection", in that order, with two-space indentation.
TRAVALINE_APP_EXPORT std::string diagnosticsReport(const std::string& version,
                                                   const std::string& connectionState,
                                                   const Json& snapshot);

} // namespace travaline
