#pragma once

#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <thread>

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
    void readUntilEnd();

    std::int64_t maxLineBytes_;
    std::thread thread_;
    bool ended_ = false;
};

} // namespace agentsim
