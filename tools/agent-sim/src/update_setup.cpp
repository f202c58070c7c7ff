/*
 * Reads what the feed must know of a setup program: version, size, digest and detached signature,
 * and keeps the result until the files change. readUpdateSetup() gives a complete record or none,
 * with the reason in `problem`. UpdateOffer::current() calls it only when the size or modification
 * time of the program or its ".sig" file differs from the last read, and holds a mutex throughout.
 */
#include "update_setup.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

namespace agentsim {

namespace {

// A program's VS_FIXEDFILEINFO starts with this signature (its structure version varies: NSIS
// writes 0); the resource lies in the program's head, before any data a setup program carries
// packed behind it.
constexpr char kFixedFileInfo[] = {'\xBD', '\x04', '\xEF', '\xFE'};
constexpr qint64 kVersionSearchBytes = qint64{4} * 1024 * 1024;
constexpr int kSignatureBytes = 64;

// Starts at the highest byte, so 04 00 02 00 gives 0x00020004. The caller makes sure that four
// bytes exist at `at`.
std::uint32_t littleEndian32(const QByteArray& bytes, qsizetype at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// Each 32-bit word holds two 16-bit numbers: high 0x00010004 and low 0x00020039 give version
// "1.4.2" and build 57.
bool readVersion(const QByteArray& head, UpdateSetup& setup) {
    const qsizetype at = head.indexOf(QByteArray(kFixedFileInfo, sizeof kFixedFileInfo));
    // The signature and the structure version, then the file version's high and low words.
    if (at < 0 || head.size() < at + 16)
        return false;
    const std::uint32_t high = littleEndian32(head, at + 8);
    const std::uint32_t low = littleEndian32(head, at + 12);
    setup.version = std::to_string(high >> 16) + "." + std::to_string(high & 0xFFFF) + "." +
                    std::to_string(low >> 16);
    setup.build = low & 0xFFFF;
    return true;
}

} // namespace

std::optional<UpdateSetup> readUpdateSetup(const QString& path, QString* problem) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    UpdateSetup setup;
    setup.path = QFileInfo(path).absoluteFilePath();
    setup.fileName = QFileInfo(path).fileName();
    // Peeking leaves the read position at the start, so the digest below covers the whole file.
    if (!readVersion(file.peek(kVersionSearchBytes), setup)) {
        *problem = QStringLiteral("%1 has no version resource").arg(path);
        return std::nullopt;
    }
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file)) {
        *problem = QStringLiteral("cannot read %1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    setup.bytes = file.size();
    setup.sha256 = hash.result().toHex().toStdString();

    QFile signatureFile(path + QStringLiteral(".sig"));
    // A missing ".sig" file gives an empty text, which fails the length check below. Trimming
    // matters because strict decoding rejects a trailing newline.
    const QByteArray signature =
        signatureFile.open(QIODevice::ReadOnly) ? signatureFile.readAll().trimmed() : QByteArray();
    const auto decoded =
        QByteArray::fromBase64Encoding(signature, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSignatureBytes) {
        *problem = QStringLiteral("%1.sig holds no Ed25519 signature in Base64 "
                                  "(tools/agent-sim/sign-update makes it)")
                       .arg(path);
        return std::nullopt;
    }
    // Kept as Base64 text, the form the appcast carries.
    setup.signature = signature.toStdString();
    return setup;
}

UpdateOffer::UpdateOffer(QString path) : path_(std::move(path)) {}

QString UpdateOffer::pathFromEnvironment() {
    return qEnvironmentVariable("TRAVALINE_AGENT_SIM_UPDATE_SETUP");
}

std::optional<UpdateSetup> UpdateOffer::current() {
    if (path_.isEmpty())
        return std::nullopt;
    const std::lock_guard lock(mutex_);
    QString stamp;
    // The size -1 tells a missing file from an empty one, so adding the ".sig" file later changes
    // the stamp and triggers a new read.
    for (const QFileInfo& info : {QFileInfo(path_), QFileInfo(path_ + QStringLiteral(".sig"))}) {
        stamp += QString::number(info.exists() ? info.size() : -1) + u' ' +
                 QString::number(info.lastModified().toMSecsSinceEpoch()) + u' ';
    }
    // A failed read is remembered too, and is not repeated until a file changes.
    if (stamp == readStamp_)
        return setup_;
    // The stamp was taken before reading, so a file altered during the read differs at the next
    // call and is read again.
    readStamp_ = stamp;
    QString problem;
    setup_ = readUpdateSetup(path_, &problem);
    if (!setup_ && problem != reported_) {
        std::fprintf(stderr, "agent-sim: no update offered: %s\n", qPrintable(problem));
        reported_ = problem;
    }
    return setup_;
}

} // namespace agentsim
