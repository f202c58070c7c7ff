/*
 * Writes replies to standard output and filler to standard error. ReplyWriter flushes each write
 * and ignores writes once its output is closed.
 */
#include "stream_writer.h"

#include "platform.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace agentsim {

void ReplyWriter::write(const QByteArray& bytes) {
    if (closed_) {
        return;
    }
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
    std::fflush(stdout);
}

void ReplyWriter::closeOutput() {
    if (closed_) {
        return;
    }
    // Flushed before detaching, so buffered bytes still reach the real output.
    std::fflush(stdout);
    platform::detachStandardOutput();
    closed_ = true;
}

void floodStandardError(std::int64_t bytes) {
    // Padded to 99 characters plus a newline, 100 bytes a line, so 640 lines make a 64000-byte
    // block. A request for 150000 bytes goes out as 64000, 64000 and 22000; zero or less writes
    // nothing.
    std::string line = "agent-sim stderr flood ";
    line.resize(99, '#');
    line += '\n';
    std::string block;
    for (int i = 0; i < 640; ++i) {
        block += line;
    }
    while (bytes > 0) {
        const auto chunk = static_cast<std::size_t>(
            std::min<std::int64_t>(bytes, static_cast<std::int64_t>(block.size())));
        if (std::fwrite(block.data(), 1, chunk, stderr) != chunk) {
            return;
        }
        bytes -= static_cast<std::int64_t>(chunk);
    }
    std::fflush(stderr);
}

} // namespace agentsim
