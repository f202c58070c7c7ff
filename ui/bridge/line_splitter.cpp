#include "bridge/line_splitter.h"

namespace travaline {

LineSplitter::LineSplitter(std::size_t maxLineBytes) : maxLineBytes(maxLineBytes) {}

void LineSplitter::feed(std::string_view chunk, std::vector<std::string>& lines) {
    for (const char byte : chunk) {
        if (byte == '\n' && afterCarriageReturn) {
            // The LF of a CRLF whose CR already ended the line.
            afterCarriageReturn = false;
            continue;
        }
        afterCarriageReturn = false;
        if (byte == '\n' || byte == '\r') {
            endLine(lines);
            afterCarriageReturn = byte == '\r';
            continue;
        }
        if (currentTooLong) continue;
        if (current.size() == maxLineBytes) {
            currentTooLong = true;
            current.clear();
            current.shrink_to_fit();
            continue;
        }
        current.push_back(byte);
    }
}

void LineSplitter::finish(std::vector<std::string>& lines) {
    if (!current.empty() || currentTooLong) endLine(lines);
    afterCarriageReturn = false;
}

void LineSplitter::endLine(std::vector<std::string>& lines) {
    if (!currentTooLong) lines.push_back(std::move(current));
    current.clear();
    currentTooLong = false;
}

} // namespace travaline
