/*
 * Creates each QProcess without a parent and holds it in a process-wide set until its child has
 * exited or failed to start; release then removes it and schedules its deletion.
 */
#include "bridge/child_process_keeper.h"

#include <QProcess>

#include <unordered_set>

namespace travaline {

namespace {

std::unordered_set<QProcess*>& liveProcesses() {
    // Never destroyed: destroying the set at exit must not destroy the processes.
    static auto* processes = new std::unordered_set<QProcess*>;
    return *processes;
}

void release(QProcess* process) {
    // Only the call that removes the entry deletes, and deletion is deferred because this runs
    // inside the process's own signal.
    if (liveProcesses().erase(process) > 0)
        process->deleteLater();
}

} // namespace

QProcess* ChildProcessKeeper::create() {
    auto* process = new QProcess;
    liveProcesses().insert(process);
    QObject::connect(process, &QProcess::finished, process, [process] { release(process); });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process](QProcess::ProcessError e) {
                         // No finished signal follows a failed start; other errors can leave the
                         // child running, so they release nothing.
                         if (e == QProcess::FailedToStart)
                             release(process);
                     });
    return process;
}

} // namespace travaline
