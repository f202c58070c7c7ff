#include "win32/update_callbacks.h"

#include "win32/update_run.h"

#include <atomic>

namespace travaline {
namespace {

// The open update run. A callback copies it and so shares its ownership while it works; the
// UI thread withdraws it without waiting for such a callback.
std::atomic<std::shared_ptr<UpdateRun>> s_activeRun;

} // namespace

void PublishUpdateRun(std::shared_ptr<UpdateRun> run) {
    s_activeRun.store(std::move(run));
}

void WithdrawUpdateRun(const std::shared_ptr<UpdateRun>& run) {
    std::shared_ptr<UpdateRun> published = run;
    s_activeRun.compare_exchange_strong(published, nullptr);
}

extern "C" {

void __cdecl OnUpdateDismissed() {
    if (const std::shared_ptr<UpdateRun> run = s_activeRun.load())
        run->PostToOwner(kUpdateDismissedMessage);
}

void __cdecl OnUpdateError() {
    if (const std::shared_ptr<UpdateRun> run = s_activeRun.load())
        run->PostToOwner(kUpdateErrorMessage);
}

int __cdecl OnRunInstaller(const wchar_t* path) {
    const std::shared_ptr<UpdateRun> run = s_activeRun.load();
    return run ? run->RunInstaller(path) : -1;
}

} // extern "C"

} // namespace travaline
