#include "bridge_registry.h"
#include "bridge_server.h"
#include "command_handlers.h"
#include "modes.h"
#include "page_server.h"
#include "platform.h"
#include "stdin_line_reader.h"
#include "stream_writer.h"
#include "update_feed.h"
#include "update_setup.h"

#include <QCoreApplication>
#include <QObject>

#include <cstdio>
#include <cstdlib>

namespace agentsim {

namespace {

// Requests are small; a longer line is dropped rather than held in memory.
constexpr std::int64_t kMaxRequestBytes = std::int64_t{1024} * 1024;

} // namespace

int serveBridge(const Scenario& scenario, StateStore& store, RequestLog& log) {
    floodStandardError(scenario.stderrFloodBytes());
    const std::int64_t pid = QCoreApplication::applicationPid();
    if (!registerBridge(store, pid, platform::parentProcessId())) {
        std::fprintf(stderr, "agent-sim: could not register with the shared state\n");
    }

    CommandHandlers handlers(store, scenario.timing());
    UpdateOffer offer(scenario.updateSetup().isEmpty() ? UpdateOffer::pathFromEnvironment()
                                                       : scenario.updateSetup());
    if (offer.named())
        handlers.offerUpdate(&offer);
    // A demo build's web pages: served from the start, so the client's other links open too,
    // and asked again at each sign-in in case the agent that served them has ended since.
    // Tests that run agents of separate states side by side turn them off: the page has one
    // fixed port, which only one of them could hold.
    PageServer pages(QString::fromUtf8(TRAVALINE_SIM_WEB_ORIGIN), store);
    UpdateFeed feed(QString::fromUtf8(TRAVALINE_SIM_WEB_ORIGIN), store, offer, log);
    pages.serveUpdateFeed(&feed);
    if (qEnvironmentVariable("TRAVALINE_AGENT_SIM_PAGES") != QLatin1String("off")) {
        pages.ensureListening();
        handlers.checkSignInPage([&pages] { return pages.ensureListening(); });
    }
    BridgeServer server(scenario, handlers, log, [&](int code) {
        unregisterBridge(store, pid);
        log.exited(code);
        std::fflush(stdout);
        std::_Exit(code);
    });
    StdinLineReader reader(kMaxRequestBytes);
    QObject::connect(&reader, &StdinLineReader::lineReceived, &server, &BridgeServer::handleLine);
    QObject::connect(&reader, &StdinLineReader::oversizedLineDropped, &server,
                     [&log](qint64 bytes) { log.oversizedRequest(bytes); });
    QObject::connect(&reader, &StdinLineReader::finished, &server, [&log] {
        log.stdinClosed();
        QCoreApplication::exit(0);
    });
    reader.start();
    const int code = QCoreApplication::exec();
    unregisterBridge(store, pid);
    return code;
}

} // namespace agentsim
