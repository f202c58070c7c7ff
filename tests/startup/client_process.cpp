/*
 * Runs the client program as a child process and lets a test wait for its exit or for a line on
 * its standard error. The waits use QTest::qWaitFor, which keeps processing events, so QProcess
 * can take in output and state changes meanwhile.
 */
#include "client_process.h"

#include <QProcessEnvironment>
#include <QTest>

namespace travaline::testing {

ClientProcess::ClientProcess(const QStringList& arguments, Errors errors) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    if (errors == Errors::Dropped)
        process.setStandardErrorFile(QProcess::nullDevice());
    process.start(QStringLiteral(TRAVALINE_CLIENT_PATH), arguments);
}

ClientProcess::~ClientProcess() {
    kill();
}

void ClientProcess::kill() {
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(5000);
}

int ClientProcess::exitCode(std::chrono::milliseconds limit) {
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; },
                         static_cast<int>(limit.count()))) {
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

bool ClientProcess::waitForMarker(const QByteArray& marker, std::chrono::milliseconds limit) {
    return QTest::qWaitFor(
        [&] {
            // Output may arrive in pieces, so it is gathered across polls and calls. The newline
            // in the search keeps a half-written or longer line that merely begins with the marker
            // from matching.
            errors += process.readAllStandardError();
            return errors.contains(marker + '\n');
        },
        static_cast<int>(limit.count()));
}

} // namespace travaline::testing
