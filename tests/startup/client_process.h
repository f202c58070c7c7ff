#pragma once

#include <QByteArray>
#include <QProcess>
#include <QStringList>

#include <chrono>

namespace travaline::testing {

// The real client program, started the way Windows starts it (on the offscreen platform), with
// the simulator beside it. Killed, if still running, when the test lets go of it; the agents it
// started end when their input closes.
class ClientProcess {
public:
    enum class Errors { Kept, Dropped };

    // Dropped errors suit clients that are only ever killed: nobody reads their pipe.
    explicit ClientProcess(const QStringList& arguments, Errors errors = Errors::Kept);
    ~ClientProcess();
    ClientProcess(const ClientProcess&) = delete;
    ClientProcess& operator=(const ClientProcess&) = delete;

    void kill();
    // The exit code; -1 while it still runs after the limit, -2 after a crash.
    int exitCode(std::chrono::milliseconds limit);
    // Whether the start-up marker line came on standard error within the limit.
    bool waitForMarker(const QByteArray& marker, std::chrono::milliseconds limit);

    QProcess process;
    QByteArray errors; // standard error read so far
};

} // namespace travaline::testing
