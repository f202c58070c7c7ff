// The date shown for the agent's timestamps (membership end, usage reset). Any text gives a
// real date or nothing; and a date-time written from known parts gives the calendar date that
// plain arithmetic finds for it, in the zone it is shown in.

#include "shell/panels/panel_rules.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <QDate>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Aborts so that the fuzzer records the input, and unlike assert it also works in builds with
// NDEBUG.
void require(bool condition) {
    if (!condition)
        std::abort();
}

// Days since 1970-01-01 of a proleptic Gregorian date, and back (Howard Hinnant's algorithms).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Counts January and February as the end of the previous year, which puts the leap day last
    // and keeps it from shifting the other months.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    // March becomes month 0 and February month 11. The term (153 * month + 2) / 5 gives the days
    // before that month: for April, month 1, 155 / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, so era is 4, yoe 369, doy 306 and doe 135080; 4 * 146097 +
    // 135080 - 719468 = 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

std::string civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out before dividing, so that the last day of a leap year does not fall
    // into the next one. For day 0, doe is 135080 and (135080 - 92 + 3 - 0) / 365 gives 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    char text[32];
    // January and February get back the year taken from them: for day 0, y is 1969 and m is 1,
    // which prints 1970-01-01.
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(y + (m <= 2)), m,
                  d);
    return text;
}

bool leap(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}
int daysIn(int year, int month) {
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && leap(year) ? 29 : kDays[month - 1];
}

// A valid date-time "yyyy-MM-ddTHH:mm:ss[.zzz]" with no zone, "Z" or an offset, and the
// calendar date it falls on in a zone `shift` seconds east of UTC.
void checkWritten(FuzzedDataProvider& data) {
    // Stopping at 9998 leaves room for the zone shift: 9998-12-31 may move into 9999, but never to
    // a year of five digits.
    const int year = data.ConsumeIntegralInRange<int>(1000, 9998);
    const int month = data.ConsumeIntegralInRange<int>(1, 12);
    const int day = data.ConsumeIntegralInRange<int>(1, daysIn(year, month));
    const int hour = data.ConsumeIntegralInRange<int>(0, 23);
    const int minute = data.ConsumeIntegralInRange<int>(0, 59);
    const int second = data.ConsumeIntegralInRange<int>(0, 59);
    const int designator = data.ConsumeIntegralInRange<int>(0, 2); // none, Z, offset
    const int offsetMinutes =
        designator == 2 ? data.ConsumeIntegralInRange<int>(-14 * 60, 14 * 60) : 0;
    const int shift = data.ConsumeIntegralInRange<int>(-14 * 4, 14 * 4) * 15 * 60;

    char text[64];
    int length = std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day,
                               hour, minute, second);
    // The fraction cannot change the date and so plays no part in the expected value. The length
    // has to grow with it, so that the designator is written after it.
    if (data.ConsumeBool())
        length += std::snprintf(text + length, sizeof text - length, ".%03d",
                                data.ConsumeIntegralInRange<int>(0, 999));
    if (designator == 1) {
        std::snprintf(text + length, sizeof text - length, "Z");
    } else if (designator == 2) {
        // The sign is written apart from the digits, because -30 / 60 is 0 and would lose it; -30
        // has to come out as -00:30.
        const int magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
        std::snprintf(text + length, sizeof text - length, "%c%02d:%02d",
                      offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    }

    const std::optional<QString> shown =
        travaline::calendarDate(QString::fromLatin1(text), QTimeZone(shift));
    if (!shown) {
        std::fprintf(stderr, "%s in UTC%+d s: no date shown\n", text, shift);
        std::abort();
    }
    std::string expected;
    // Without a designator the written date itself is expected, whatever the shift.
    if (designator == 0) {
        char written[16];
        std::snprintf(written, sizeof written, "%04d-%02d-%02d", year, month, day);
        expected = written;
    } else {
        // An offset east of UTC is ahead of it and is therefore subtracted.
        // 2024-02-29T23:30:00-01:00 becomes 00:30 UTC on 1 March, so with a shift of 0 the
        // expected date is 2024-03-01.
        const std::int64_t utcSeconds =
            daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
            hour * 3600 + minute * 60 + second - offsetMinutes * 60;
        const std::int64_t local = utcSeconds + shift;
        // Rounds down for times before 1970. One second before it, (-1 - 86399) / 86400 is -1 and
        // gives 1969-12-31, where plain division would give day 0.
        expected = civilFromDays(local >= 0 ? local / 86400 : (local - 86399) / 86400);
    }
    if (shown->toStdString() != expected) {
        std::fprintf(stderr, "%s in UTC%+d s: shown %s, expected %s\n", text, shift,
                     shown->toStdString().c_str(), expected.c_str());
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    FuzzedDataProvider data(bytes, size);
    // The first draw picks between a well-formed date-time with a known answer and arbitrary text.
    if (data.ConsumeBool()) {
        checkWritten(data);
        return 0;
    }
    // Any whole second is possible here, not just the quarter hours used in checkWritten.
    const QTimeZone zone(data.ConsumeIntegralInRange<int>(-14 * 3600, 14 * 3600));
    const std::optional<QString> shown =
        travaline::calendarDate(QString::fromUtf8(data.ConsumeRemainingBytesAsString()), zone);
    if (shown) {
        // For arbitrary text, no date is a fine answer; a date that is given must have ten
        // characters and exist in the calendar.
        require(shown->size() == 10 && QDate::fromString(*shown, Qt::ISODate).isValid());
    }
    return 0;
}
