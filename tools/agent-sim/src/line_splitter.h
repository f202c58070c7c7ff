#pragma once

#include <QByteArray>

#include <cstdint>
#include <functional>

namespace agentsim {

// Splits a byte stream into lines ended by LF, CR LF or a lone CR. A line longer than the limit is
// not buffered: it is reported once, by its length, when its terminator arrives.
class LineSplitter {
public:
    using LineHandler = std::function<void(const QByteArray& line)>;
    using OversizedHandler = std::function<void(std::int64_t bytes)>;

    LineSplitter(std::int64_t maxLineBytes, LineHandler onLine, OversizedHandler onOversized);

    void feed(const char* bytes, std::int64_t count);
    // Delivers a last line that has no terminator.
    void finish();

private:
    void endLine();

    std::int64_t maxLineBytes_;
    LineHandler onLine_;
    OversizedHandler onOversized_;
    QByteArray current_;
    std::int64_t oversizedBytes_ = 0;
    bool afterCarriageReturn_ = false;
};

} // namespace agentsim
