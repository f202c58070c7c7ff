/*
 * Converts between epoch milliseconds and ISO 8601 text through QDateTime.
 */
#include "time_util.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace agentsim {

std::int64_t nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

std::string isoUtc(std::int64_t msSinceEpoch) {
    // A UTC-spec time writes its zone as "Z"; a time-zone one would write "+00:00".
    return QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toUTC().toString(Qt::ISODate).toStdString();
}

std::int64_t parseIso(const std::string& text) {
    // Text without a zone or offset is read as local time.
    const QDateTime parsed = QDateTime::fromString(QString::fromStdString(text), Qt::ISODate);
    return parsed.isValid() ? parsed.toMSecsSinceEpoch() : -1;
}

std::string startOfNextMonthUtc(std::int64_t msSinceEpoch) {
    // Converted to UTC before the date is taken, since the local date may already be in another
    // month.
    const QDate today = QDateTime::fromMSecsSinceEpoch(msSinceEpoch).toUTC().date();
    // Counted from day 1: 15 December 2024 becomes 1 December, then 1 January 2025.
    const QDate firstOfNext = QDate(today.year(), today.month(), 1).addMonths(1);
    return isoUtc(QDateTime(firstOfNext, QTime(0, 0), QTimeZone::utc()).toMSecsSinceEpoch());
}

} // namespace agentsim
