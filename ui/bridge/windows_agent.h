#pragma once

#include "bridge/bridge_failure.h"
#include "bridge/json.h"
#include "travaline_app_export.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace travaline {

class AgentConnection;

// The client's only channel to the local agent: launches it on first use, writes one JSON
// request per line, matches replies by id and turns every failure into a BridgeFailure.
// Everything runs on the UI thread's event loop.
class TRAVALINE_APP_EXPORT WindowsAgent : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kRequestTimeout{45'000};

    // The product uses the defaults; tests pass a program and a shorter limit.
    explicit WindowsAgent(QString program = {},
                          std::chrono::milliseconds requestTimeout = kRequestTimeout,
                          QObject* parent = nullptr);
    ~WindowsAgent() override;

    // Sends one request and yields the reply's "data" object; throws BridgeFailure otherwise.
    QCoro::Task<Json> call(std::string command, Json data = Json::object());

    // Closes the agent's standard input and waits until that is done. Never stops the agent.
    QCoro::Task<> close();

    const QString& program() const { return agentProgram; }

private:
    class Launch;
    class PendingReply;
    enum class LinkFailure { NoProcess, Write, Timeout, Encoding };

    void start(const std::shared_ptr<Launch>& launching);
    void handleLine(const std::string& line);
    void handleOutputEnd(AgentConnection* ended);
    QCoro::Task<std::variant<Json, BridgeFailure, LinkFailure>>
    send(std::int64_t id, const std::string& command, const Json& data,
         std::shared_ptr<PendingReply> reply);

    QString agentProgram;
    std::chrono::milliseconds requestTimeout;
    QPointer<AgentConnection> process;
    std::int64_t nextId = 0;
    std::shared_ptr<Launch> launch;
    std::map<std::int64_t, std::shared_ptr<PendingReply>> pending;
};

} // namespace travaline
