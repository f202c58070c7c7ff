#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

namespace agentsim {

// Reads standard input on a thread of its own, so that a blocking read never holds up delayed
// replies, and hands each line to the event loop of the owning thread.
class StdinLineReader : public QObject {
    Q_OBJECT
public:
    explicit StdinLineReader(std::int64_t maxLineBytes, QObject* parent = nullptr);
    ~StdinLineReader() override;

    void start();

signals:
    void lineReceived(const QByteArray& line);
    void oversizedLineDropped(qint64 bytes);
    void finished();

private:
    struct EndOfInput {};
    using Item = std::variant<QByteArray, qint64, EndOfInput>;

    void readUntilEnd();
    void post(Item item);
    Q_INVOKABLE void deliver();

    std::int64_t maxLineBytes_;
    std::thread thread_;
    bool ended_ = false;
    // Handed over under a standard mutex rather than inside queued calls, so that the
    // hand-over is visible to ThreadSanitizer, which cannot see Qt's own locking.
    std::mutex queueMutex_;
    std::deque<Item> queue_;
};

} // namespace agentsim
