/*
 * Builds an update grant from a release description and a fresh random ticket. The release comes
 * from the setup program when there is one, else from the inbox in the state, with gaps filled in.
 * The ticket is recorded in the Json passed in, so the feed, which reads the stored state, accepts
 * it only once the caller has saved that state.
 */
#include "update_grant.h"

#include "time_util.h"
#include "update_tickets.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace agentsim {

namespace {

constexpr std::int64_t kGrantLifetimeMs = std::int64_t{15} * 60 * 1000;
constexpr std::int64_t kDefaultInstallerBytes = 48213504;

std::string ticket() {
    // The array holds 62 characters and a terminator; sizeof - 1 drops the latter, so indexes run
    // from 0 to 61.
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::string text = "tw1.";
    for (int i = 0; i < 48; ++i) {
        text +=
            alphabet[QRandomGenerator::system()->bounded(static_cast<int>(sizeof alphabet - 1))];
    }
    return text;
}

// Stands in for the digest the service would publish for this installer build.
std::string installerDigest(const Json& release) {
    // Depends on version and build alone, so repeated grants for the same release carry the same
    // digest.
    const QByteArray seed = QByteArray("travaline-setup-") +
                            QByteArray::fromStdString(compact(member(release, "version"))) + "+" +
                            QByteArray::fromStdString(compact(member(release, "build")));
    return QCryptographicHash::hash(seed, QCryptographicHash::Sha256).toHex().toStdString();
}

} // namespace

Json releaseOf(const UpdateSetup& setup) {
    return {{"version", setup.version},
            {"build", setup.build},
            {"bytes", setup.bytes},
            {"sha256", setup.sha256}};
}

std::optional<std::string> updateGrant(Json& state, std::int64_t nowMs,
                                       const std::optional<UpdateSetup>& setup, Json& grant) {
    Json release;
    if (setup) {
        release = releaseOf(*setup);
    } else {
        const Json& offered = member(member(state, "inbox"), "release");
        if (!offered.is_object()) {
            // Returns before a ticket is made, leaving both the state and `grant` untouched.
            return "update_unavailable";
        }
        const Json& bytes = member(offered, "bytes");
        const Json& sha256 = member(offered, "sha256");
        // Size and digest may be absent from the state's release; a null size becomes 48213504.
        release = {{"version", member(offered, "version")},
                   {"build", member(offered, "build")},
                   {"bytes", bytes.is_null() ? Json(kDefaultInstallerBytes) : bytes},
                   {"sha256", sha256.is_null() ? Json(installerDigest(offered)) : sha256}};
    }
    const std::string granted = ticket();
    const std::int64_t expiresAtMs = nowMs + kGrantLifetimeMs;
    recordTicket(state, granted, expiresAtMs, nowMs);
    grant = {
        {"ticket", granted}, {"release", std::move(release)}, {"expires_at", isoUtc(expiresAtMs)}};
    return std::nullopt;
}

} // namespace agentsim
