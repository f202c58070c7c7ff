#include "update_grant.h"

#include "time_util.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace agentsim {

namespace {

// 900000 ms: a grant made at 12:00:00 expires at 12:15:00.
constexpr std::int64_t kGrantLifetimeMs = std::int64_t{15} * 60 * 1000;
constexpr std::int64_t kDefaultInstallerBytes = 48213504;

std::string ticket() {
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text = "tw1.";
    for (int i = 0; i < 48; ++i) {
        // sizeof counts the terminating null, so one is taken off: 62 characters, indexes 0 to 61.
        // With the four-character prefix a ticket is 52 characters long.
        text +=
            alphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof alphabet - 1))];
    }
    return text;
}

// Stands in for the digest the service would publish for this installer build.
std::string installerDigest(const Json& release) {
    // Depends on version and build alone, so repeated grants for one release carry the same
    // digest.
    const QByteArray seed = QByteArray("travaline-setup-") +
                            QByteArray::fromStdString(compact(member(release, "version"))) + "+" +
                            QByteArray::fromStdString(compact(member(release, "build")));
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

std::optional<std::string> updateGrant(const Json& state, std::int64_t nowMs, Json& grant) {
    const Json& release = member(member(state, "inbox"), "release");
    if (!release.is_object()) {
        // `grant` is left as the caller passed it.
        return "update_unavailable";
    }
    const Json& bytes = member(release, "bytes");
    const Json& sha256 = member(release, "sha256");
    grant = {{"ticket", ticket()},
             {"release",
              {{"version", member(release, "version")},
               {"build", member(release, "build")},
               {"bytes", bytes.is_null() ? Json(kDefaultInstallerBytes) : bytes},
               {"sha256", sha256.is_null() ? Json(installerDigest(release)) : sha256}}},
             {"expires_at", isoUtc(nowMs + kGrantLifetimeMs)}};
    return std::nullopt;
}

} // namespace agentsim
