#include "state_store.h"

#include "platform.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>

#include <cstdint>
#include <cstdio>
#include <utility>

namespace agentsim {

namespace {

constexpr int kLockWaitMs = 3000;

void setProblem(QString* problem, const QString& text) {
    if (problem != nullptr) {
        *problem = text;
    }
}

// Held for one access to the state. A lock the system releases with its holder, rather than a
// lock file that names one: a holder killed at any point leaves nothing stale behind.
class StateLock {
public:
    explicit StateLock(const QString& path)
        : handle_(platform::acquireFileLock(path.toStdString(), kLockWaitMs)) {}
    ~StateLock() { platform::releaseFileLock(handle_); }
    // A copy would release the same handle a second time.
    StateLock(const StateLock&) = delete;
    StateLock& operator=(const StateLock&) = delete;

    bool held() const { return handle_ >= 0; }

private:
    std::int64_t handle_;
};

// A writer killed between writing its copy and renaming it into place leaves the copy behind,
// named as the save file names its temporary: the state file's name and six characters.
void removeUnfinishedCopies(const QString& folder) {
    static const QRegularExpression unfinished(QStringLiteral("^state\\.json\\.[A-Za-z0-9]{6}$"));
    QDir dir(folder);
    const QStringList names =
        dir.entryList({QStringLiteral("state.json.*")}, QDir::Files | QDir::Hidden);
    for (const QString& name : names) {
        if (unfinished.match(name).hasMatch())
            dir.remove(name);
    }
}

} // namespace

StateStore::StateStore(QString folder, std::function<Json()> createState)
    : folder_(std::move(folder)), createState_(std::move(createState)) {}

QString StateStore::defaultFolder() {
    QString configured = QProcessEnvironment::systemEnvironment().value("TRAVALINE_AGENT_SIM_HOME");
    if (!configured.isEmpty()) {
        return configured;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/travaline-agent-sim";
}

QString StateStore::statePath() const {
    return folder_ + "/state.json";
}

bool StateStore::update(const std::function<void(Json&)>& change, QString* problem) {
    if (!QDir().mkpath(folder_)) {
        setProblem(problem, "cannot create " + folder_);
        return false;
    }
    const StateLock lock(folder_ + "/state.lock");
    if (!lock.held()) {
        setProblem(problem, "the state lock could not be taken within " +
                                QString::number(kLockWaitMs) + " ms");
        return false;
    }
    // Only the lock's holder writes, so no copy in the folder is still being written now.
    removeUnfinishedCopies(folder_);
    Json state;
    if (!load(state, problem)) {
        return false;
    }
    const Json before = state;
    change(state);
    return state == before || save(state, problem);
}

bool StateStore::read(const std::function<void(const Json&)>& inspect, QString* problem) {
    // The callback gets a const view, so update finds no difference to write. Loading can still
    // create the file or replace a damaged one, even for a read.
    return update([&](Json& state) { inspect(state); }, problem);
}

bool StateStore::reset(const std::function<void(const Json&, Json&)>& keep, QString* problem) {
    return update(
        [&](Json& state) {
            // Built before `keep` runs, so what is carried over overwrites the defaults and not
            // the reverse.
            Json fresh = createState_();
            keep(state, fresh);
            state = std::move(fresh);
        },
        problem);
}

bool StateStore::load(Json& state, QString* problem) {
    QFile file(statePath());
    // First use: the initial contents are written at once, so later loads find them instead of
    // calling createState_ again.
    if (!file.exists()) {
        state = createState_();
        return save(state, problem);
    }
    if (!file.open(QIODevice::ReadOnly)) {
        setProblem(problem, "cannot read " + statePath() + ": " + file.errorString());
        return false;
    }
    const QByteArray text = file.readAll();
    file.close();
    // With exceptions off, bad syntax or an empty file gives a discarded value. That is not an
    // object, and neither is valid JSON such as `[]`, so both take the damaged path below.
    state = Json::parse(text.begin(), text.end(), nullptr, false);
    if (state.is_object()) {
        return true;
    }
    // A damaged file is kept aside for inspection rather than silently overwritten.
    const QString aside =
        statePath() + ".damaged-" + QString::number(QDateTime::currentMSecsSinceEpoch());
    QFile::rename(statePath(), aside);
    std::fprintf(stderr, "agent-sim: the state file was damaged; moved to %s\n", qPrintable(aside));
    state = createState_();
    return save(state, problem);
}

bool StateStore::save(const Json& state, QString* problem) {
    // Written whole and renamed into place, so a crash never leaves half a file.
    QSaveFile file(statePath());
    // Invalid UTF-8 in a string becomes the replacement character; the default handler would throw
    // here.
    const std::string text = state.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        setProblem(problem, "cannot write " + statePath() + ": " + file.errorString());
        return false;
    }
    return true;
}

} // namespace agentsim
