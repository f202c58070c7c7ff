/*
 * Points every agent process started from here at one temporary folder through environment
 * variables, then answers questions about those agents by reading the log they write there. The
 * readers build on each other: log parses the file, requests picks its request lines, commands
 * names them, and count searches the names. Nothing is cached, so each call sees the file as it is
 * at that moment. The variables belong to the whole process, so two of these objects cannot be
 * alive together, and a scenario has to be set before the agent that should get it is started.
 */
#include "simulated_agent.h"

#include <QFile>
#include <QTest>

#include <algorithm>
#include <exception>

namespace travaline::testing {

SimulatedAgent::SimulatedAgent() {
    qputenv("TRAVALINE_AGENT_SIM_HOME", dir.filePath(QStringLiteral("home")).toUtf8());
    qputenv("TRAVALINE_AGENT_SIM_LOG", dir.filePath(QStringLiteral("agent.log")).toUtf8());
    // A scenario inherited from the environment would otherwise reach the agents of a test that
    // sets none.
    qunsetenv("TRAVALINE_AGENT_SIM_SCENARIO");
    // Tests run side by side, each with a state of its own; the page's one port would go to
    // whichever agent came first.
    qputenv("TRAVALINE_AGENT_SIM_PAGES", "off");
}

SimulatedAgent::~SimulatedAgent() {
    // Agents end when their client closes their input; let them finish writing their state
    // before the folder goes. A log that cannot be read ends the wait, not the test program.
    try {
        // The result is dropped on purpose: after 3 seconds the teardown goes on even if an agent
        // is still running.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // Counted afresh from the whole log at each poll: two starts and one exit give 1,
                // so the wait goes on.
                int running = 0;
                for (const Json& record : log()) {
                    const std::string event = record.value("event", "");
                    if (event == "start")
                        ++running;
                    if (event == "exit")
                        --running;
                }
                // A missing or empty log gives 0, so a test that launched no agent does not wait.
                return running <= 0;
            },
            3000));
    } catch (const std::exception& error) {
        qWarning("the simulated agent's log cannot be read: %s", error.what());
    }
    qunsetenv("TRAVALINE_AGENT_SIM_HOME");
    qunsetenv("TRAVALINE_AGENT_SIM_LOG");
    qunsetenv("TRAVALINE_AGENT_SIM_SCENARIO");
    qunsetenv("TRAVALINE_AGENT_SIM_PAGES");
}

QString SimulatedAgent::program() {
    return QStringLiteral(TRAVALINE_AGENT_SIM_PATH);
}

void SimulatedAgent::useScenario(const Json& scenario) {
    const QString path = dir.filePath(QStringLiteral("scenario.json"));
    QFile file(path);
    // On failure the variable keeps its earlier value, so agents run without this scenario.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(QByteArray::fromStdString(scenario.dump()));
    file.close();
    qputenv("TRAVALINE_AGENT_SIM_SCENARIO", path.toUtf8());
}

std::vector<Json> SimulatedAgent::log() const {
    std::vector<Json> records;
    QFile file(dir.filePath(QStringLiteral("agent.log")));
    if (!file.open(QIODevice::ReadOnly))
        return records;
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.isEmpty())
            continue;
        // Parses without throwing: a line caught half written yields a discarded value, which is
        // no object and is skipped.
        Json record = Json::parse(line.toStdString(), nullptr, false);
        if (record.is_object())
            records.push_back(std::move(record));
    }
    return records;
}

std::vector<std::string> SimulatedAgent::requests() const {
    std::vector<std::string> lines;
    for (const Json& record : log()) {
        if (record.value("event", "") == "request")
            lines.push_back(record.value("line", ""));
    }
    return lines;
}

std::vector<std::string> SimulatedAgent::commands() const {
    std::vector<std::string> names;
    for (const std::string& line : requests()) {
        const Json request = Json::parse(line, nullptr, false);
        // An unreadable request still adds an empty name, which keeps the names at the same
        // indexes as requests().
        names.push_back(request.is_object() ? request.value("command", "") : "");
    }
    return names;
}

long SimulatedAgent::count(const std::string& command) const {
    const auto sent = commands();
    return std::count(sent.begin(), sent.end(), command);
}

Json SimulatedAgent::lastRequest(const std::string& command) const {
    Json found;
    for (const std::string& line : requests()) {
        Json request = Json::parse(line, nullptr, false);
        // No early exit, so a later match replaces an earlier one.
        if (request.is_object() && request.value("command", "") == command)
            found = request;
    }
    return found;
}

int SimulatedAgent::launches() const {
    int count = 0;
    for (const Json& record : log()) {
        // Only a start with exactly this one argument counts; an agent started with other
        // arguments is left out.
        if (record.value("event", "") == "start" &&
            record.value("args", Json::array()) == Json::array({"--ui-bridge"})) {
            ++count;
        }
    }
    return count;
}

bool SimulatedAgent::waitForEvent(const std::string& event, std::chrono::milliseconds limit) const {
    return QTest::qWaitFor(
        [&] {
            // Searches the whole log, so an event recorded before the call ends the wait at once.
            return std::ranges::any_of(
                log(), [&](const Json& record) { return record.value("event", "") == event; });
        },
        static_cast<int>(limit.count()));
}

Outcome outcomeOf(QCoro::Task<Json>&& call) {
    // The task is a by-value parameter, so the coroutine's own frame keeps it alive across the
    // suspension. Only BridgeFailure becomes an outcome; other exceptions still reach the caller.
    auto wrapped = [](QCoro::Task<Json> task) -> QCoro::Task<Outcome> {
        try {
            co_return Outcome{co_await std::move(task)};
        } catch (const BridgeFailure& failure) {
            co_return Outcome{failure};
        }
    };
    return run(wrapped(std::move(call)));
}

} // namespace travaline::testing
