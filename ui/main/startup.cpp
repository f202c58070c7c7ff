#include "main/startup.h"

#include "bridge/windows_agent.h"
#include "main/engine_host.h"
#include "main/sign_in_link.h"
#include "main/startup_markers.h"
#include "state/app_state.h"

#include <QTimer>

#include <memory>

namespace travaline {

namespace {

// Passes the link to the agent between two attempts to raise a running client. True when a
// running client came to the front, so this process has nothing left to do.
QCoro::Task<bool> handOverSignIn(WindowsAgent& agent, const QString& link,
                                 const StartupOptions& options) {
    try {
        co_await revealApplication(agent.program(), options.revealTimeout);
        Json data = Json::object();
        data["uri"] = link.toStdString();
        co_await agent.call("complete_login", std::move(data));
    } catch (...) {
        // A missing agent or a refused link still leaves this process to become the client.
    }
    co_return co_await revealApplication(agent.program(), options.revealTimeout);
}

} // namespace

QCoro::Task<> main(QStringList arguments, EngineHost& host, StartupOptions options) {
    // Freed when this process only hands over and ends; a client keeps it below.
    auto agent = std::make_unique<WindowsAgent>(options.agentProgram, options.requestTimeout);

    if (!arguments.isEmpty()) {
        if (!isSignInHandOver(arguments)) {
            co_await agent->close();
            host.exitProcess(0);
            co_return;
        }
        if (co_await handOverSignIn(*agent, arguments.front(), options)) {
            co_await agent->close();
            host.exitProcess(0);
            co_return;
        }
    }

    // Both live as long as the process.
    auto* state = new AppState(*agent.release());
    QObject::connect(state, &AppState::changed, state, [state, ready = false]() mutable {
        if (ready || !state->loaded() || state->lastError())
            return;
        ready = true;
        markers::write(markers::kServiceReady);
    });
    host.showRoot(*state);
    host.afterNextFrame([] { markers::write(markers::kUiFirstFrame); });
    // The agent starts once the window shows: making its process takes some tens of
    // milliseconds on Windows, and the first frame shows the spinner whether it ran or not.
    // Queued behind the frame's other handlers, the window's reveal among them. A frame that
    // never comes must not leave the tray without state, hence the limit.
    host.afterNextFrame([state] {
        QMetaObject::invokeMethod(
            state, [state] { state->start(); }, Qt::QueuedConnection);
    });
    QTimer::singleShot(options.agentStartLimit, state, [state] { state->start(); });
}

} // namespace travaline
