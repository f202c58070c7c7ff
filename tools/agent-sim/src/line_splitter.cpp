/*
 * Cuts bytes that arrive in chunks of any size into lines and hands each line, or the length of
 * one over the limit, to a callback. All progress is kept in members, so a line or a CR LF pair
 * may be split between two feed() calls.
 */
#include "line_splitter.h"

#include <utility>

namespace agentsim {

LineSplitter::LineSplitter(std::int64_t maxLineBytes, LineHandler onLine,
                           OversizedHandler onOversized)
    : maxLineBytes_(maxLineBytes), onLine_(std::move(onLine)),
      onOversized_(std::move(onOversized)) {}

void LineSplitter::feed(const char* bytes, std::int64_t count) {
    for (std::int64_t i = 0; i < count; ++i) {
        const char byte = bytes[i];
        // The LF of a CR LF pair was already accounted for at the CR; without this, "a\r\n" would
        // yield "a" and an empty line.
        if (afterCarriageReturn_) {
            afterCarriageReturn_ = false;
            if (byte == '\n') {
                continue;
            }
        }
        if (byte == '\n' || byte == '\r') {
            afterCarriageReturn_ = byte == '\r';
            endLine();
            continue;
        }
        if (oversizedBytes_ > 0) {
            ++oversizedBytes_;
        } else if (current_.size() >= maxLineBytes_) {
            // Counts the byte that did not fit: with a limit of 4, "abcde" gives 5, and later
            // bytes add one each.
            oversizedBytes_ = current_.size() + 1;
            current_.clear();
            current_.squeeze();
        } else {
            current_.append(byte);
        }
    }
}

void LineSplitter::finish() {
    if (oversizedBytes_ > 0 || !current_.isEmpty()) {
        endLine();
    }
}

void LineSplitter::endLine() {
    if (oversizedBytes_ > 0) {
        onOversized_(oversizedBytes_);
        oversizedBytes_ = 0;
        return;
    }
    QByteArray line;
    // Empties current_ before the handler runs.
    line.swap(current_);
    onLine_(line);
}

} // namespace agentsim
