/*
 * Moves input from a blocking reader thread to the thread that owns this object. The reader thread
 * splits bytes into lines and posts lines, dropped sizes and the end marker to one queue, which
 * keeps them in input order. deliver empties that queue on the owning thread and emits the
 * matching signals.
 */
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
    // Call once: assigning over a thread that is still joinable terminates the program.
    thread_ = std::thread([this] { readUntilEnd(); });
}

void StdinLineReader::readUntilEnd() {
    // Both callbacks run on the reader thread, so they only post and never emit.
    LineSplitter splitter(
        maxLineBytes_, [this](const QByteArray& line) { post(line); },
        [this](std::int64_t bytes) { post(static_cast<qint64>(bytes)); });
    std::vector<char> buffer(std::size_t{64} * 1024);
    for (;;) {
        const std::int64_t count =
            platform::readStandardInput(buffer.data(), static_cast<std::int64_t>(buffer.size()));
        if (count <= 0) {
            break;
        }
        splitter.feed(buffer.data(), count);
    }
    // Comes before the end marker, so anything it posts is delivered ahead of finished().
    splitter.finish();
    post(EndOfInput{});
}

void StdinLineReader::post(Item item) {
    {
        const std::lock_guard lock(queueMutex_);
        queue_.push_back(std::move(item));
    }
    // By name, so that the queued call carries nothing made on this thread.
    QMetaObject::invokeMethod(this, "deliver", Qt::QueuedConnection);
}

void StdinLineReader::deliver() {
    std::deque<Item> items;
    {
        const std::lock_guard lock(queueMutex_);
        // Takes the whole queue so that signals are emitted without the mutex. After three quick
        // posts the first call may deliver all three items, and the other two find nothing.
        items.swap(queue_);
    }
    for (Item& item : items) {
        if (auto* line = std::get_if<QByteArray>(&item)) {
            emit lineReceived(*line);
        } else if (auto* bytes = std::get_if<qint64>(&item)) {
            emit oversizedLineDropped(*bytes);
        } else {
            ended_ = true;
            emit finished();
        }
    }
}

} // namespace agentsim
