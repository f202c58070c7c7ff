// The inbox at scale: how long an inbox takes to reach the list model and then the screen, and
// the frame times while the list is scrolled from top to bottom, one step per frame.
//   1. Through the client: the simulated agent serves the largest inbox one reply line can
//      carry, and the real notifications panel shows it.
//   2. 10,000 rows under the client's own row view, beside plain text rows.
// Prints key=value figures, one run per line.
//   bench_inbox <agent> <work-folder> <rows> <scroll-frames>
#include "frame_clock.h"
#include "inbox_rows.h"

#include "bridge/windows_agent.h"
#include "channel/method_channel.h"
#include "main/view_toolkit.h"
#include "shell/app_frame.h"
#include "shell/desktop_shell_state.h"
#include "shell/qt_platform.h"
#include "shell/shell_types.h"
#include "state/app_state.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>

namespace {

using travaline::Json;
using Clock = FrameClock::Clock;

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Runs the event loop until done() holds or the time is up.
bool spinUntil(const std::function<bool()>& done, int timeoutMs = 30'000) {
    QElapsedTimer elapsed;
    elapsed.start();
    QTimer wake;
    wake.start(5);
    while (!done()) {
        if (elapsed.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
}

Json message(int n) {
    const std::string number = std::to_string(n);
    return {{"id", "m" + number},
            {"title", "Scheduled maintenance " + number},
            {"body", "Servers in region " + number + " restart tonight."}};
}

// As many messages as fit in one reply line, with room left for the rest of the record.
std::vector<Json> messagesForOneReply() {
    constexpr std::size_t kRoom = 64'000;
    std::vector<Json> messages;
    std::size_t length = 0;
    for (int n = 1;; ++n) {
        Json next = message(n);
        length += next.dump().size() + 1;
        if (length > kRoom)
            return messages;
        messages.push_back(std::move(next));
    }
}

void writeFile(const QString& path, const std::string& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) < 0)
        std::exit(1);
}

// Moves the list from its top to its bottom in equal steps, one per frame, and returns the
// frame times of the way down.
FrameStats scrollThrough(QQuickView& view, QQuickItem& list, int steps) {
    FrameClock clock(view);
    int step = 0;
    const auto move = [&] {
        const double top = list.property("originY").toDouble();
        const double span = list.property("contentHeight").toDouble() - list.height();
        list.setProperty("contentY", top + span * step / steps);
        view.update();
    };
    clock.onFrame = [&](Clock::time_point) {
        if (step < steps) {
            ++step;
            move();
        }
    };
    move();
    if (!spinUntil(
            [&] { return step >= steps && clock.frames.size() > static_cast<std::size_t>(steps); }))
        std::fprintf(stderr, "scrolling stalled after %d of %d frames\n", step, steps);
    return gapsOf(clock.frames);
}

// Lets the window draw whatever is pending, so the timing that follows starts from rest.
void settle(const FrameClock& clock) {
    std::size_t frames = 0;
    do {
        frames = clock.frames.size();
        QElapsedTimer quiet;
        quiet.start();
        spinUntil([&] { return quiet.elapsed() > 300; });
    } while (clock.frames.size() != frames);
}

void printRun(const char* name, std::size_t rows, double applyMs, double showMs,
              FrameStats frames) {
    std::printf("run=%s rows=%zu apply_ms=%.2f show_ms=%.2f frame_p50_ms=%.2f frame_p99_ms=%.2f "
                "frame_max_ms=%.2f\n",
                name, rows, applyMs, showMs, frames.p50, frames.p99, frames.max);
    std::fflush(stdout);
}

// The real panel over the real list model, fed by the simulated agent.
void throughTheClient(travaline::AppState& state, travaline::DesktopShellState& shell,
                      std::size_t rows, int steps) {
    QCoro::waitFor(state.refresh());
    shell.select(2);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(680, 560);
    view.setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&shell)},
                               {QStringLiteral("availableHeight"), 560}});
    view.setSource(travaline::viewUrl(QStringLiteral("notifications/NotificationsPanel.qml")));
    if (view.status() != QQuickView::Ready)
        std::exit(1);
    FrameClock clock(view);
    view.show();
    auto* list = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("notifications-list"));
    auto* model = list ? list->property("model").value<QAbstractItemModel*>() : nullptr;
    if (!model || !spinUntil([&] { return !clock.frames.empty(); }))
        std::exit(1);

    // The first inbox replies of the scenario hold a few rows, drawn before the timing starts
    // (the renderer prepares its text and shapes once); one of the fetches below is the one
    // that brings the large inbox, and only that one is timed.
    spinUntil([&] { return model->rowCount() > 0; }, 5'000);
    settle(clock);
    for (int attempt = 0; attempt < 6; ++attempt) {
        const Clock::time_point start = Clock::now();
        auto fetch = state.inbox();
        spinUntil(
            [&] { return fetch.isReady() || static_cast<std::size_t>(model->rowCount()) == rows; });
        const Clock::time_point applied = Clock::now();
        spinUntil([&] { return fetch.isReady(); });
        if (static_cast<std::size_t>(model->rowCount()) != rows)
            continue;
        const std::size_t framesBefore = clock.frames.size();
        spinUntil([&] { return clock.frames.size() > framesBefore; });
        // Taken before scrolling adds frames of its own.
        const Clock::time_point shown = clock.frames.back();
        printRun("client_panel", rows, millisecondsBetween(start, applied),
                 millisecondsBetween(start, shown), scrollThrough(view, *list, steps));
        return;
    }
    std::fprintf(stderr, "the inbox of %zu messages never reached the list\n", rows);
    std::exit(1);
}

// 10,000 rows put straight into a list set up like the panel's.
void tenThousandRows(bool plainRows, int steps) {
    std::vector<Json> messages;
    for (int n = 1; n <= 10'000; ++n)
        messages.push_back(message(n));
    InboxRows model;
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(680, 560);
    view.setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(&model)},
                               {QStringLiteral("plainRows"), plainRows}});
    view.setSource(QUrl(QStringLiteral("qrc:/bench/InboxList.qml")));
    if (view.status() != QQuickView::Ready)
        std::exit(1);
    FrameClock clock(view);
    view.show();
    if (!spinUntil([&] { return !clock.frames.empty(); }))
        std::exit(1);
    // A few rows first, as in the panel run.
    std::vector<Json> few(messages.end() - 3, messages.end());
    model.replace(std::move(few));
    settle(clock);

    const Clock::time_point start = Clock::now();
    const std::size_t count = messages.size();
    model.replace(std::move(messages));
    const Clock::time_point applied = Clock::now();
    const std::size_t framesBefore = clock.frames.size();
    spinUntil([&] { return clock.frames.size() > framesBefore; });
    const Clock::time_point shown = clock.frames.back();
    printRun(plainRows ? "plain_rows_10k" : "client_rows_10k", count,
             millisecondsBetween(start, applied), millisecondsBetween(start, shown),
             scrollThrough(view, *view.rootObject(), steps));
}

} // namespace

int main(int argc, char** argv) {
    // A failed run says why and exits with a failure code, rather than aborting.
    try {
        if (argc != 4) {
            std::fprintf(stderr, "usage: bench_inbox <agent> <work-folder> <scroll-frames>\n");
            return 2;
        }
        const QString work = QString::fromLocal8Bit(argv[2]);
        const int steps = std::atoi(argv[3]);
        const std::vector<Json> messages = messagesForOneReply();
        Json few = {{"messages", {message(-1), message(-2), message(-3)}},
                    {"scope", "bench"},
                    {"seen", Json::array()}};
        Json scenario = {
            {"state", {{"signed_in", true}, {"inbox", {{"messages", messages}}}}},
            {"commands", {{"inbox", Json::array({{{"data", few}}, {{"data", few}}})}}}};
        QDir().mkpath(work + QStringLiteral("/home"));
        writeFile(work + QStringLiteral("/scenario.json"), scenario.dump());
        qputenv("TRAVALINE_AGENT_SIM_HOME", (work + QStringLiteral("/home")).toLocal8Bit());
        qputenv("TRAVALINE_AGENT_SIM_SCENARIO",
                (work + QStringLiteral("/scenario.json")).toLocal8Bit());
        // No sign-in page: its port is one for the whole machine.
        qputenv("TRAVALINE_AGENT_SIM_PAGES", "off");

        QApplication application(argc, argv);
        travaline::useViewToolkit();
        // The frame's window hosts the theme singletons and the tray; it is never shown.
        QQuickView host;
        travaline::WindowsAgent agent(QString::fromLocal8Bit(argv[1]));
        travaline::AppState state(
            agent, travaline::PollPace{std::chrono::hours(1), std::chrono::hours(1)});
        travaline::QtPlatform platform(host);
        travaline::AppFrame frame(state, platform);
        travaline::DesktopShellState shell(
            state, frame, platform,
            travaline::MethodChannel::named(QString::fromLatin1(travaline::kUpdateChannelName)),
            travaline::ShellOptions::product());
        travaline::setViewFrame(frame);

        throughTheClient(state, shell, messages.size(), steps);
        tenThousandRows(false, steps);
        tenThousandRows(true, steps);
        QCoro::waitFor(agent.close());
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench_inbox: %s\n", error.what());
        return 1;
    }
}
