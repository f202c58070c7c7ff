#pragma once

#include <QByteArray>

#include <cstdint>

namespace agentsim {

// Writes whole reply lines to standard output, flushed at once, until the output is closed.
class ReplyWriter {
public:
    void write(const QByteArray& bytes);
    void closeOutput();

private:
    bool closed_ = false;
};

// Writes exactly `bytes` bytes of filler text to standard error. It blocks while the reader
// does not drain the stream; that is what scenarios use it to test.
void floodStandardError(std::int64_t bytes);

} // namespace agentsim
