/*
 * Runs the simulated agent as a child process and talks to it in JSON, one message per line,
 * through its standard input and output. SimEnv supplies the state folder, log and scenario by
 * environment variables. runAgent covers a whole run in one call, while Agent keeps the process
 * open: send numbers a request, and reply finds its answer by that number, setting others aside in
 * early_. Output passes through buffer_, which holds what was read but not yet returned as a line.
 */
#include "agent_process.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

namespace agentsimtest {

SimEnv::SimEnv() {
    // GoogleTest's ASSERT macros return from the function and so cannot stand in a constructor;
    // the test goes on after a failure here.
    EXPECT_TRUE(dir_.isValid());
}

SimEnv::SimEnv(const Json& scenario) : SimEnv() {
    writeScenario(scenario);
}

void SimEnv::writeScenario(const Json& scenario) {
    writeScenarioText(QByteArray::fromStdString(scenario.dump(2)));
}

void SimEnv::writeScenarioText(const QByteArray& text) {
    QFile file(scenarioPath());
    // Truncation lets a shorter scenario replace a longer one without leaving its tail behind.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

QProcessEnvironment SimEnv::environment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TRAVALINE_AGENT_SIM_HOME", home());
    env.insert("TRAVALINE_AGENT_SIM_LOG", logPath());
    env.insert("TRAVALINE_AGENT_SIM_SCENARIO", scenarioPath());
    // Tests run side by side, each with a state of its own; the page's one port would go to
    // whichever agent came first.
    env.insert("TRAVALINE_AGENT_SIM_PAGES", "off");
    return env;
}

// Gives an empty list while the log cannot be opened. The text after the last line break is an
// empty piece, which is skipped; any other line must be complete JSON, or parsing throws.
std::vector<Json> SimEnv::logEvents() const {
    std::vector<Json> events;
    QFile file(logPath());
    if (!file.open(QIODevice::ReadOnly)) {
        return events;
    }
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.isEmpty()) {
            events.push_back(Json::parse(line.toStdString()));
        }
    }
    return events;
}

Finished runAgent(const SimEnv& env, const QStringList& arguments, const QByteArray& input,
                  int timeoutMs) {
    QProcess process;
    process.setProcessEnvironment(env.environment());
    process.start(kAgentPath, arguments);
    Finished result;
    if (!process.waitForStarted(5000)) {
        ADD_FAILURE() << "the agent did not start";
        return result;
    }
    if (!input.isEmpty()) {
        process.write(input);
        process.waitForBytesWritten(5000);
    }
    // An agent that reads to the end of its input would otherwise wait until the timeout.
    process.closeWriteChannel();
    result.ended = process.waitForFinished(timeoutMs);
    if (!result.ended) {
        process.kill();
        process.waitForFinished(5000);
    }
    // A crash gives -1, so its meaningless exit code is not taken for a real one.
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

Agent::Agent(const SimEnv& env, const QStringList& arguments) {
    process_.setProcessEnvironment(env.environment());
    process_.start(kAgentPath, arguments);
    EXPECT_TRUE(process_.waitForStarted(5000)) << "the agent did not start";
}

Agent::~Agent() {
    if (process_.state() != QProcess::NotRunning) {
        // The end of input gives the agent three seconds to leave by itself before it is killed.
        process_.closeWriteChannel();
        if (!process_.waitForFinished(3000)) {
            process_.kill();
            process_.waitForFinished(3000);
        }
    }
}

void Agent::sendRaw(const QByteArray& bytes) {
    process_.write(bytes);
    process_.waitForBytesWritten(5000);
}

std::int64_t Agent::send(const std::string& command, const Json& data) {
    const std::int64_t id = ++nextId_;
    const Json request = {{"id", id}, {"command", command}, {"data", data}};
    // dump without indentation escapes line breaks inside texts, so the one added here is the only
    // one and ends the request.
    sendRaw(QByteArray::fromStdString(request.dump() + "\n"));
    return id;
}

// A read may bring half a line or several. With "ab\ncd" in the buffer, "ab" is returned and "cd"
// waits for its line break. The buffer is searched before the clock is checked, so a line already
// there is returned even with a timeout of 0.
std::optional<QByteArray> Agent::readLine(int timeoutMs) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        const qsizetype end = buffer_.indexOf('\n');
        if (end >= 0) {
            QByteArray line = buffer_.left(end);
            buffer_.remove(0, end + 1);
            return line;
        }
        const qint64 left = timeoutMs - clock.elapsed();
        if (left <= 0) {
            return std::nullopt;
        }
        if (process_.bytesAvailable() == 0 && !process_.waitForReadyRead(static_cast<int>(left))) {
            // The wait also fails when the process ends, so output that arrived by then is still
            // taken.
            if (process_.bytesAvailable() == 0) {
                return std::nullopt;
            }
        }
        buffer_ += process_.readAllStandardOutput();
    }
}

// Replies that reply() set aside come before new output; a timeout gives a null value.
Json Agent::nextReply(int timeoutMs) {
    if (!early_.empty()) {
        Json first = early_.begin()->second;
        early_.erase(early_.begin());
        return first;
    }
    const std::optional<QByteArray> line = readLine(timeoutMs);
    return line ? Json::parse(line->toStdString()) : Json();
}

// Answers may come in any order. If id 1 arrives while 2 is awaited, it is stored under 1, and a
// later reply(1) returns it without reading. The timeout covers the whole search, not each line.
Json Agent::reply(std::int64_t id, int timeoutMs) {
    if (const auto it = early_.find(id); it != early_.end()) {
        Json found = it->second;
        early_.erase(it);
        return found;
    }
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        const std::optional<QByteArray> line =
            readLine(static_cast<int>(timeoutMs - clock.elapsed()));
        if (!line) {
            break;
        }
        Json parsed = Json::parse(line->toStdString());
        if (parsed.value("id", Json()) == id) {
            return parsed;
        }
        // The key is read before the move; in one expression the move may come first.
        const std::int64_t early = parsed.value("id", std::int64_t{-1});
        // Messages without an id are kept under -1, where the latest replaces the one before.
        early_[early] = std::move(parsed);
    }
    return {};
}

Json Agent::call(const std::string& command, const Json& data) {
    return reply(send(command, data));
}

Json Agent::ok(const std::string& command, const Json& data) {
    const Json answer = call(command, data);
    // A reply without "ok" compares as null and fails here, as it does in error().
    EXPECT_EQ(answer.value("ok", Json()), true) << command << " answered " << answer.dump();
    return answer.value("data", Json());
}

Json Agent::error(const std::string& command, const Json& data) {
    const Json answer = call(command, data);
    EXPECT_EQ(answer.value("ok", Json()), false) << command << " answered " << answer.dump();
    return answer.value("error", Json());
}

Finished Agent::finish(int timeoutMs) {
    Finished result;
    process_.closeWriteChannel();
    // The state is asked first because waitForFinished returns false for a process that has
    // already ended.
    result.ended = process_.state() == QProcess::NotRunning || process_.waitForFinished(timeoutMs);
    result.exitCode =
        result.ended && process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1;
    // Lines already read but not returned come first, which keeps the output in order.
    result.out = buffer_ + process_.readAllStandardOutput();
    result.err = process_.readAllStandardError();
    buffer_.clear();
    return result;
}

Json signedInScenario(const Json& extraState, const Json& timing) {
    Json state = {{"signed_in", true}};
    if (extraState.is_object()) {
        // The patch wins over the default: "signed_in" false replaces it, and null removes the
        // key.
        state.merge_patch(extraState);
    }
    Json scenario = {{"state", state}};
    if (!timing.is_null()) {
        scenario["timing"] = timing;
    }
    return scenario;
}

std::int64_t nowSeconds() {
    return QDateTime::currentSecsSinceEpoch();
}

} // namespace agentsimtest
