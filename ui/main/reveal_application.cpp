#include "main/reveal_application.h"

#include "bridge/child_process_keeper.h"

#include <QProcess>
#include <QTimer>

#include <optional>

#include <qcoro/qcorosignal.h>

namespace travaline {

namespace {

// Turns "exited" and "failed to start" into one signal to wait for.
class ProcessEnd : public QObject {
    Q_OBJECT
public:
    explicit ProcessEnd(QProcess* process) {
        connect(process, &QProcess::finished, this, [this](int code, QProcess::ExitStatus status) {
            finish(status == QProcess::NormalExit && code == 0);
        });
        connect(process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                finish(false);
        });
    }
    // Stops waiting at the limit (a failure); the child is left to end by itself. The timer is
    // precise: a coarse one may fire up to 5 % before the limit.
    void giveUpAfter(std::chrono::milliseconds timeout) {
        limit.setTimerType(Qt::PreciseTimer);
        limit.setSingleShot(true);
        connect(&limit, &QTimer::timeout, this, [this] { finish(false); });
        limit.start(timeout);
    }

    // Set when the end came before anyone waited, as a failed start can.
    std::optional<bool> outcome;

signals:
    // moc writes the signal's body, with parameter names of its own.
    // NOLINTNEXTLINE(readability-inconsistent-declaration-parameter-name)
    void ended(bool succeeded);

private:
    QTimer limit;

    void finish(bool succeeded) {
        if (outcome)
            return;
        limit.stop();
        outcome = succeeded;
        emit ended(succeeded);
    }
};

} // namespace

QCoro::Task<bool> revealApplication(QString agentProgram, std::chrono::milliseconds timeout) {
    QProcess* process = ChildProcessKeeper::create();
    // Its output is of no interest; discarding it also means it can never fill a pipe.
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    ProcessEnd end(process);
    process->start(agentProgram, {QStringLiteral("--show-window")});
    end.giveUpAfter(timeout);
    if (!end.outcome)
        co_await qCoro(&end, &ProcessEnd::ended);
    co_return end.outcome.value_or(false);
}

} // namespace travaline

#include "reveal_application.moc"
