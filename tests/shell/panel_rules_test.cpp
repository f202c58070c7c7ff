/*
 * Checks the functions that turn raw values into what the panels show or allow: sizes, dates,
 * durations, the usage bar, the connect button, the sign-in address and the diagnostics report.
 * Many of the tests walk a table of cases and print the input beside a failed expectation, so one
 * bad row does not hide the others. The current time, the time zone and the web origin are passed
 * in as arguments, which keeps the results independent of the machine's clock. One test does
 * change the process's own time zone, and puts it back before it ends.
 */
#include "shell/panels/panel_rules.h"

#include <gtest/gtest.h>

#include <ctime>

namespace travaline {
namespace {

const QString kOrigin = QStringLiteral("https://travaline.test");

TEST(PanelRules, GibibytesWithOneDecimalAndAFullStop) {
    constexpr double kGiB = 1073741824.0;
    struct Case {
        double bytes;
        const char* text;
    };
    // 1610612736 / 1073741824 is exactly 1.5. The pair 12.34 and 12.36 lies on either side of
    // 12.35 and shows rounding, where cutting off would give 12.3 twice. Large amounts stay in
    // GiB, and a single byte rounds down to 0.0.
    for (const Case& c :
         {Case{0, "0.0 GiB"}, Case{1610612736, "1.5 GiB"}, Case{50 * kGiB, "50.0 GiB"},
          Case{12.34 * kGiB, "12.3 GiB"}, Case{12.36 * kGiB, "12.4 GiB"},
          Case{2048 * kGiB, "2048.0 GiB"}, Case{1, "0.0 GiB"}}) {
        EXPECT_EQ(gibibytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
    }
}

TEST(PanelRules, CalendarDatesInFixedZones) {
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    // Built from an offset in seconds, these zones have no clock changes, unlike one looked up by
    // name.
    const QTimeZone east2(2 * 3600);
    const QTimeZone west8(-8 * 3600);
    const QTimeZone tokyo(QByteArrayLiteral("Asia/Tokyo"));
    struct Case {
        const char* value;
        QTimeZone zone;
        const char* date; // null: does not parse
    };
    // The instant is moved into the zone before its date is taken. 22:30Z on 30 June is 00:30 on 1
    // July at +2 but 14:30 on 30 June at -8; 03:00+05:00 on 1 July is 22:00Z the day before, so
    // 14:00 on 30 June at -8; 20:00Z is 05:00 the next day in Tokyo.
    for (const Case& c : {
             Case{"2025-06-30T22:30:00Z", east2, "2025-07-01"},
             Case{"2025-06-30T22:30:00Z", utc, "2025-06-30"},
             Case{"2025-06-30T22:30:00Z", west8, "2025-06-30"},
             Case{"2025-07-01T03:00:00+05:00", west8, "2025-06-30"},
             Case{"2025-06-30T20:00:00.250Z", tokyo, "2025-07-01"},
             // Without a zone designator the value is a local time: the same everywhere.
             Case{"2025-12-31", utc, "2025-12-31"},
             Case{"2025-12-31", east2, "2025-12-31"},
             Case{"2025-12-31", west8, "2025-12-31"},
             Case{"2025-12-31", tokyo, "2025-12-31"},
             Case{"2025-12-31T23:30:00", tokyo, "2025-12-31"},
             Case{"", utc, nullptr},
             Case{"soon", utc, nullptr},
             Case{"2025-13-40", utc, nullptr},
             Case{"31/12/2025", utc, nullptr},
         }) {
        const auto date = calendarDate(QString::fromLatin1(c.value), c.zone);
        if (c.date)
            EXPECT_EQ(date, QString::fromLatin1(c.date)) << c.value << " " << c.zone.id().data();
        else
            EXPECT_FALSE(date) << c.value;
    }
}

// A local time the clock skips (here the spring change in Berlin) is still the date written.
TEST(PanelRules, CalendarDateInsideALocalClockChange) {
    // An unset variable comes back as a null array, which the end of the test uses to choose
    // between removing TZ and restoring its value.
    const QByteArray saved = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // The C library keeps the zone it last read, so it has to be told that TZ has changed.
    tzset();
    const QTimeZone utc(QByteArrayLiteral("UTC"));
    // On these dates Berlin's clocks jump from 02:00 to 03:00, so the times do not exist there.
    // The expected date is simply the first ten characters of the input.
    for (const char* value : {"2027-03-28T02:30:00", "7922-03-26T02:10:25", "2027-03-28T02:30"})
        EXPECT_EQ(calendarDate(QString::fromLatin1(value), utc),
                  QString::fromLatin1(value).left(10))
            << value;
    // The environment belongs to the whole process, so later tests would otherwise run in Berlin
    // time.
    if (saved.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", saved);
    tzset();
}

TEST(PanelRules, ElapsedTimeAsHoursMinutesSeconds) {
    struct Case {
        std::int64_t seconds;
        const char* text;
    };
    // Hours are neither padded nor wrapped at a day: 90000 s is 25 hours. 3725 s is 3600 + 2 * 60
    // + 5, hence 1:02:05.
    for (const Case& c :
         {Case{0, "0:00:00"}, Case{309, "0:05:09"}, Case{3725, "1:02:05"}, Case{90000, "25:00:00"},
          Case{97200, "27:00:00"}, Case{359999, "99:59:59"}, Case{360000, "100:00:00"}}) {
        EXPECT_EQ(elapsedText(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
    }
    // A connection time ahead of the clock still gives minutes and seconds from 0 to 59.
    EXPECT_EQ(elapsedText(-5), QStringLiteral("0:00:55"));
}

TEST(PanelRules, ElapsedSecondsCountFromConnectedAt) {
    EXPECT_EQ(elapsedSeconds(Json(1'000'000), 1'003'725), 3725);
    // The start loses its fraction before the subtraction: 1000010 - 1000000 is 10, whereas
    // subtracting first would leave 9.1 and give 9.
    EXPECT_EQ(elapsedSeconds(Json(1'000'000.9), 1'000'010), 10);
    EXPECT_EQ(elapsedSeconds(Json(), 1'003'725), 0);
    // A number written as a string is not converted; like a missing value it counts as no time at
    // all.
    EXPECT_EQ(elapsedSeconds(Json("1000000"), 1'003'725), 0);
}

TEST(PanelRules, UsageBarFill) {
    struct Case {
        double used;
        std::optional<double> limit;
        double fill;
    };
    // A missing limit and a limit of zero both give an empty bar, so nothing is divided by zero.
    // Otherwise the share is held between 0 and 1: 150 of 100 gives 1 and -5 of 100 gives 0.
    for (const Case& c :
         {Case{5, std::nullopt, 0}, Case{5, 0.0, 0}, Case{0, 0.0, 0}, Case{25, 100.0, 0.25},
          Case{100, 100.0, 1}, Case{150, 100.0, 1}, Case{-5, 100.0, 0}, Case{0, 100.0, 0}}) {
        EXPECT_DOUBLE_EQ(usageFill(c.used, c.limit), c.fill)
            << c.used << " / " << c.limit.value_or(-1);
    }
}

TEST(PanelRules, OnlyTheServicesAuthorizationPageIsOpened) {
    struct Case {
        const char* address;
        bool opened;
    };
    // Beginning with the origin's text is not enough: the host may go on after it, or the text may
    // be a user name before an @. The path must match with its final slash and be followed by a
    // question mark, though the query may be empty. Another port, plain http or capital letters
    // are refused too.
    for (const Case& c : {
             Case{"https://travaline.test/mobile/authorize/?state=abc&code_challenge=x", true},
             Case{"https://travaline.test/mobile/authorize/?", true},
             Case{"https://evil.test/mobile/authorize/?state=abc", false},
             Case{"https://travaline.test.evil.test/mobile/authorize/?a=1", false},
             Case{"https://travaline.test@evil.test/mobile/authorize/?a=1", false},
             Case{"https://travaline.test/contact/", false},
             Case{"https://travaline.test/mobile/authorize/", false},
             Case{"https://travaline.test/mobile/authorize?a=1", false},
             Case{"http://travaline.test/mobile/authorize/?a=1", false},
             Case{"file://travaline.test/mobile/authorize/?a=1", false},
             Case{"HTTPS://TRAVALINE.TEST/mobile/authorize/?a=1", false},
             Case{"https://travaline.test:8443/mobile/authorize/?a=1", false},
             Case{"", false},
             Case{"not an address", false},
         }) {
        EXPECT_EQ(isAuthorizationAddress(QString::fromLatin1(c.address), kOrigin), c.opened)
            << c.address;
    }
}

TEST(PanelRules, ConnectButtonCommandAndEnabledState) {
    struct Case {
        const char* state;
        bool access;
        bool busy;
        ConnectButton button;
    };
    // The state alone picks the command, and busy disables either one. Access matters only for
    // connecting, so a connection can still be ended after access has gone.
    for (const Case& c : {
             Case{"disconnected", true, false, {"connect", true}},
             Case{"disconnected", false, false, {"connect", false}},
             Case{"disconnected", true, true, {"connect", false}},
             Case{"connecting", false, false, {"disconnect", true}},
             Case{"reconnecting", false, false, {"disconnect", true}},
             Case{"connected", false, false, {"disconnect", true}},
             Case{"connected", true, true, {"disconnect", false}},
             Case{"connecting", true, true, {"disconnect", false}},
             // A state the client does not know is not a connection: nothing to end.
             Case{"disconnecting", true, false, {"connect", true}},
             Case{"disconnecting", false, false, {"connect", false}},
         }) {
        EXPECT_EQ(connectButton(c.state, c.access, c.busy), c.button)
            << c.state << " access " << c.access << " busy " << c.busy;
    }
}

TEST(PanelRules, DiagnosticsReportKeepsItsOrderWithTwoSpaceIndentation) {
    // With diagnostics missing, or present but not an object, the connection key is left out
    // rather than written empty.
    EXPECT_EQ(diagnosticsReport("0.1.8", "disconnected", Json::object()),
              "{\n  \"app_version\": \"0.1.8\",\n  \"state\": \"disconnected\"\n}");
    EXPECT_EQ(diagnosticsReport("0.1.8", "disconnected", Json{{"diagnostics", "text"}}),
              "{\n  \"app_version\": \"0.1.8\",\n  \"state\": \"disconnected\"\n}");

    // The route has b before a so that a JSON type which sorts its keys would fail here.
    const Json snapshot = Json::parse(
        R"({"state":"connecting","diagnostics":{"phase":"retrying","tries":[1,2],"route":{"b":1,"a":null}}})");
    EXPECT_EQ(diagnosticsReport("0.1.8", "connecting", snapshot), "{\n"
                                                                  "  \"app_version\": \"0.1.8\",\n"
                                                                  "  \"state\": \"connecting\",\n"
                                                                  "  \"connection\": {\n"
                                                                  "    \"phase\": \"retrying\",\n"
                                                                  "    \"tries\": [\n"
                                                                  "      1,\n"
                                                                  "      2\n"
                                                                  "    ],\n"
                                                                  "    \"route\": {\n"
                                                                  "      \"b\": 1,\n"
                                                                  "      \"a\": null\n"
                                                                  "    }\n"
                                                                  "  }\n"
                                                                  "}");
}

TEST(PanelRules, LeftToRightIsolates) {
    // U+2066 opens a left-to-right isolate and U+2069 closes it; without the closing mark the
    // direction would run on into the text that follows.
    EXPECT_EQ(leftToRight(QStringLiteral("1.5 GiB")),
              QString(QChar(0x2066)) + QStringLiteral("1.5 GiB") + QChar(0x2069));
}

} // namespace
} // namespace travaline
