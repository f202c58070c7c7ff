#pragma once

#include <QString>

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>

namespace agentsim {

// The next build's setup program that the simulator offers as an update, as the service would
// describe it: everything read from the file itself, nothing made up.
struct UpdateSetup {
    QString path;
    QString fileName; // the name the feed serves it under
    std::int64_t bytes = 0;
    std::string sha256;     // lowercase hexadecimal
    std::string version;    // "major.minor.patch" of the program's file version
    std::int64_t build = 0; // the file version's fourth part
    std::string signature;  // Base64 Ed25519 signature of the whole file, from "<path>.sig"
};

// Reads the setup program at `path` and the signature beside it. Nothing, with the reason in
// `problem`, when the file cannot be read, carries no version resource or has no valid signature.
std::optional<UpdateSetup> readUpdateSetup(const QString& path, QString* problem);

// The offered setup program: the one the scenario names, else TRAVALINE_AGENT_SIM_UPDATE_SETUP.
// Read again only when the file or its signature changes; a reason it cannot be offered is said
// once on stderr.
class UpdateOffer {
public:
    explicit UpdateOffer(QString path);

    // The offer from the environment, when the scenario names none.
    static QString pathFromEnvironment();

    bool named() const { return !path_.isEmpty(); }
    std::optional<UpdateSetup> current();

private:
    QString path_;
    std::mutex mutex_;
    // What the file and its signature looked like when last read.
    QString readStamp_;
    std::optional<UpdateSetup> setup_;
    QString reported_;
};

} // namespace agentsim
