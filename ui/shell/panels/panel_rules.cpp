#include "shell/panels/panel_rules.h"

#include "state/json_members.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>

namespace travaline {

QString leftToRight(const QString& text) {
    return QChar(0x2066) + text + QChar(0x2069);
}

QString gibibytes(double bytes) {
    constexpr double kGibibyte = 1073741824.0;
    // QString::number ignores the locale: always a full stop, never a group separator.
    return QString::number(bytes / kGibibyte, 'f', 1) + QStringLiteral(" GiB");
}

std::optional<QString> calendarDate(const QString& value, const QTimeZone& zone) {
    const auto parse = [](const QString& text) {
        QDateTime instant = QDateTime::fromString(text, Qt::ISODateWithMs);
        return instant.isValid() ? instant : QDateTime::fromString(text, Qt::ISODate);
    };
    // Without a zone designator the date stands as written. Reading such a value as UTC keeps
    // it so even where the local clock skips that hour (a local time that never existed would
    // not parse, and a real end date would show as no date).
    if (const QDateTime asWritten = parse(value + u'Z'); asWritten.isValid())
        return asWritten.date().toString(QStringLiteral("yyyy-MM-dd"));
    const QDateTime instant = parse(value);
    if (!instant.isValid())
        return std::nullopt;
    const QDate date =
        instant.timeSpec() == Qt::LocalTime ? instant.date() : instant.toTimeZone(zone).date();
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString elapsedText(std::int64_t seconds) {
    const std::int64_t hours = seconds / 3600;
    // Modulo of a negative count (a clock set back) would go below zero; keep 0..59.
    const auto wrap = [](std::int64_t value) { return ((value % 60) + 60) % 60; };
    return QStringLiteral("%1:%2:%3")
        .arg(hours)
        .arg(wrap(seconds / 60), 2, 10, QChar(u'0'))
        .arg(wrap(seconds), 2, 10, QChar(u'0'));
}

std::int64_t elapsedSeconds(const Json& connectedAt, std::int64_t nowSeconds) {
    if (!connectedAt.is_number())
        return 0;
    return nowSeconds - static_cast<std::int64_t>(connectedAt.get<double>());
}

double usageFill(double used, std::optional<double> limit) {
    if (!limit || *limit == 0)
        return 0;
    return std::clamp(used / *limit, 0.0, 1.0);
}

bool isAuthorizationAddress(const QString& address, const QString& webOrigin) {
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.host() != QUrl(webOrigin).host())
        return false;
    return address.startsWith(webOrigin + QStringLiteral("/mobile/authorize/?"));
}

bool isInTransition(const std::string& connectionState) {
    return connectionState == "connecting" || connectionState == "reconnecting";
}

ConnectButton connectButton(const std::string& connectionState, bool accessAllowed, bool busy) {
    const bool live = connectionState == "connected" || isInTransition(connectionState);
    return {live ? "disconnect" : "connect", !busy && (live || accessAllowed)};
}

std::string diagnosticsReport(const std::string& version, const std::string& connectionState,
                              const Json& snapshot) {
    Json report = Json::object();
    report["app_version"] = version;
    report["state"] = connectionState;
    const Json& diagnostics = memberOrNull(snapshot, "diagnostics");
    if (diagnostics.is_object())
        report["connection"] = diagnostics;
    // Agent texts are valid UTF-8 already; replacing keeps a copy from ever failing.
    return report.dump(2, ' ', false, Json::error_handler_t::replace);
}

} // namespace travaline
