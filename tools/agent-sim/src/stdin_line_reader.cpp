#include "stdin_line_reader.h"

#include "line_splitter.h"
#include "platform.h"

#include <QMetaObject>

#include <vector>

namespace agentsim {

StdinLineReader::StdinLineReader(std::int64_t maxLineBytes, QObject* parent)
    : QObject(parent), maxLineBytes_(maxLineBytes) {}

StdinLineReader::~StdinLineReader() {
    if (!thread_.joinable()) {
        return;
    }
    // A reader still blocked on input must not stall shutdown; one that has ended joins at once.
    if (ended_) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

void StdinLineReader::start() {
    thread_ = std::thread([this] { readUntilEnd(); });
}

void StdinLineReader::readUntilEnd() {
    LineSplitter splitter(
        maxLineBytes_,
        [this](const QByteArray& line) {
            QMetaObject::invokeMethod(
                this, [this, line] { emit lineReceived(line); }, Qt::QueuedConnection);
        },
        [this](std::int64_t bytes) {
            QMetaObject::invokeMethod(
                this, [this, bytes] { emit oversizedLineDropped(bytes); }, Qt::QueuedConnection);
        });
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const std::int64_t count =
            platform::readStandardInput(buffer.data(), static_cast<std::int64_t>(buffer.size()));
        if (count <= 0) {
            break;
        }
        splitter.feed(buffer.data(), count);
    }
    splitter.finish();
    QMetaObject::invokeMethod(
        this,
        [this] {
            ended_ = true;
            emit finished();
        },
        Qt::QueuedConnection);
}

} // namespace agentsim
