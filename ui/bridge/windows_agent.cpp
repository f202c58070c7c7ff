#include "bridge/windows_agent.h"

#include "bridge/agent_connection.h"
#include "bridge/agent_path.h"
#include "bridge/reply_line.h"
#include "bridge/request_line.h"

#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <coroutine>
#include <optional>

#include <utility>

namespace travaline {

// The launch of one agent process, awaited by every call that arrives while it runs.
class WindowsAgent::Launch : public QObject {
    Q_OBJECT
public:
    bool done = false;
    void finish() {
        done = true;
        emit finished();
    }
signals:
    void finished();
};

// The completion of one request, settled by its reply line or by the end of the agent's
// output. The waiting call resumes right there, without another turn of the event loop.
class WindowsAgent::PendingReply {
public:
    std::optional<std::variant<Json, BridgeFailure>> outcome;

    void settle(std::variant<Json, BridgeFailure> result) {
        if (outcome)
            return;
        outcome = std::move(result);
        limit.stop();
        if (auto waiting = std::exchange(waiter, {}))
            waiting.resume();
    }

    // Awaiting yields whether the reply came before the limit.
    auto settledWithin(std::chrono::milliseconds timeout) {
        struct Awaiter {
            PendingReply& reply;
            std::chrono::milliseconds timeout;
            bool await_ready() const noexcept { return reply.outcome.has_value(); }
            void await_suspend(std::coroutine_handle<> handle) {
                reply.waiter = handle;
                reply.limit.setSingleShot(true);
                // Precise: a coarse timer may fire up to 5 % before the limit.
                reply.limit.setTimerType(Qt::PreciseTimer);
                QObject::connect(&reply.limit, &QTimer::timeout, [&reply = reply] {
                    if (auto waiting = std::exchange(reply.waiter, {}))
                        waiting.resume();
                });
                reply.limit.start(timeout);
            }
            bool await_resume() const noexcept { return reply.outcome.has_value(); }
        };
        return Awaiter{*this, timeout};
    }

private:
    std::coroutine_handle<> waiter;
    QTimer limit;
};

WindowsAgent::WindowsAgent(QString program, std::chrono::milliseconds requestTimeout,
                           QObject* parent)
    : QObject(parent), agentProgram(program.isEmpty() ? agentPath() : std::move(program)),
      requestTimeout(requestTimeout) {}

WindowsAgent::~WindowsAgent() {
    // The process itself outlives the bridge (it is never killed); closing its input is
    // what the end of the client process would do anyway.
    if (process)
        process->closeInput();
}

QCoro::Task<Json> WindowsAgent::call(std::string command, Json data) {
    if (!launch) {
        launch = std::make_shared<Launch>();
        start(launch);
    }
    const std::shared_ptr<Launch> awaited = launch;
    if (!awaited->done)
        co_await qCoro(awaited.get(), &Launch::finished);

    const std::int64_t id = ++nextId;
    auto reply = std::make_shared<PendingReply>();
    pending.emplace(id, reply);

    auto outcome = co_await send(id, command, data, reply);
    pending.erase(id);

    if (auto* replyData = std::get_if<Json>(&outcome))
        co_return std::move(*replyData);
    if (auto* failure = std::get_if<BridgeFailure>(&outcome))
        throw std::move(*failure);
    // A failure of the link itself. Without a process the next call must launch again; a
    // newer launch started by another call meanwhile is left alone.
    if (!process && launch == awaited)
        launch.reset();
    throw BridgeFailure{kLocalServiceUnavailable};
}

QCoro::Task<std::variant<Json, BridgeFailure, WindowsAgent::LinkFailure>>
WindowsAgent::send(std::int64_t id, const std::string& command, const Json& data,
                   std::shared_ptr<PendingReply> reply) {
    if (!process || process->inputClosed())
        co_return LinkFailure::NoProcess;
    std::string line;
    try {
        line = encodeRequestLine(id, command, data);
    } catch (const nlohmann::json::exception&) {
        co_return LinkFailure::Encoding;
    }
    if (!process->write(line))
        co_return LinkFailure::Write;

    if (!co_await reply->settledWithin(requestTimeout))
        co_return LinkFailure::Timeout;
    co_return std::visit(
        [](auto&& value) -> std::variant<Json, BridgeFailure, LinkFailure> {
            return std::forward<decltype(value)>(value);
        },
        std::move(*reply->outcome));
}

QCoro::Task<> WindowsAgent::close() {
    const QPointer<AgentConnection> closing = process;
    if (!closing)
        co_return;
    closing->closeInput();
    // Lines still queued are written before the pipe closes; an agent that stopped reading
    // must not hold up the client's exit, so the wait is bounded.
    if (closing->hasUnwrittenInput()) {
        co_await qCoro(closing.data(), &AgentConnection::inputFlushed,
                       std::chrono::milliseconds{1000});
    }
}

void WindowsAgent::start(const std::shared_ptr<Launch>& launching) {
    AgentConnection* connection = AgentConnection::create(agentProgram);
    connect(connection, &AgentConnection::lineReceived, this, &WindowsAgent::handleLine);
    connect(connection, &AgentConnection::outputEnded, this,
            [this, connection] { handleOutputEnd(connection); });
    connect(connection, &AgentConnection::launchFinished, this,
            [this, connection, weak = std::weak_ptr<Launch>(launching)](bool started) {
                if (started)
                    process = connection;
                if (auto launched = weak.lock())
                    launched->finish();
            });
    connection->start();
}

void WindowsAgent::handleLine(const std::string& line) {
    auto reply = parseReplyLine(line);
    if (!reply)
        return;
    const auto entry = pending.find(reply->id);
    if (entry == pending.end())
        return;
    const std::shared_ptr<PendingReply> waiting = entry->second;
    pending.erase(entry);
    waiting->settle(std::move(reply->outcome));
}

void WindowsAgent::handleOutputEnd(AgentConnection* ended) {
    if (process == ended) {
        process = nullptr;
        launch.reset();
    }
    // Settling resumes callers, which may send again; they must find a clean table.
    auto failed = std::exchange(pending, {});
    for (auto& [id, reply] : failed)
        reply->settle(BridgeFailure{kLocalServiceUnavailable});
}

} // namespace travaline

#include "windows_agent.moc"
