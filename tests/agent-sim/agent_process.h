#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace agentsimtest {

using Json = nlohmann::ordered_json;

inline const QString kAgentPath = QStringLiteral(AGENT_SIM_PATH);

// A private shared-state folder, request log and optional scenario for one test.
class SimEnv {
public:
    SimEnv();
    explicit SimEnv(const Json& scenario);

    void writeScenario(const Json& scenario);
    void writeScenarioText(const QByteArray& text);
    QProcessEnvironment environment() const;
    QString home() const { return dir_.path() + "/home"; }
    QString logPath() const { return dir_.path() + "/requests.log"; }
    QString scenarioPath() const { return dir_.path() + "/scenario.json"; }
    std::vector<Json> logEvents() const;

private:
    QTemporaryDir dir_;
};

struct Finished {
    bool ended = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs the agent to completion with `input` on its standard input.
Finished runAgent(const SimEnv& env, const QStringList& arguments, const QByteArray& input = {},
                  int timeoutMs = 10000);

// A running "--ui-bridge" agent, spoken to the way the client speaks to it.
class Agent {
public:
    explicit Agent(const SimEnv& env, const QStringList& arguments = {"--ui-bridge"});
    ~Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    void sendRaw(const QByteArray& bytes);
    // Sends a request and returns its id.
    std::int64_t send(const std::string& command, const Json& data = Json::object());
    // The reply with this id; null when none came in time. Other replies are kept for later.
    Json reply(std::int64_t id, int timeoutMs = 5000);
    // The next reply: first any kept back by reply(), then the next line read; null when none
    // came in time.
    Json nextReply(int timeoutMs = 5000);
    Json call(const std::string& command, const Json& data = Json::object());
    // Data of a successful reply; records a test failure otherwise.
    Json ok(const std::string& command, const Json& data = Json::object());
    // Error code of a failed reply; records a test failure otherwise.
    Json error(const std::string& command, const Json& data = Json::object());
    Json snapshot() { return ok("snapshot"); }

    // Closes standard input and waits for the end.
    Finished finish(int timeoutMs = 5000);
    QProcess& process() { return process_; }
    qint64 pid() const { return process_.processId(); }

private:
    std::optional<QByteArray> readLine(int timeoutMs);

    QProcess process_;
    std::int64_t nextId_ = 0;
    QByteArray buffer_;
    std::map<std::int64_t, Json> early_;
};

// State shared by many tests: signed in, with the account of a fresh state.
Json signedInScenario(const Json& extraState = Json::object(), const Json& timing = nullptr);

std::int64_t nowSeconds();

} // namespace agentsimtest
