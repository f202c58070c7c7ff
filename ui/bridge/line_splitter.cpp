/*
 * Cuts a byte stream into lines, carrying an unfinished line and a just-seen CR from one feed to
 * the next. feed passes the text between terminators to append, which enforces the limit, and
 * endLine delivers or drops the line. finish must follow the last chunk, or an unterminated line
 * stays behind.
 */
#include "bridge/line_splitter.h"

namespace travaline {

LineSplitter::LineSplitter(std::size_t maxLineBytes) : maxLineBytes(maxLineBytes) {}

void LineSplitter::feed(std::string_view chunk, std::vector<std::string>& lines) {
    std::size_t at = 0;
    while (at < chunk.size()) {
        if (afterCarriageReturn) {
            afterCarriageReturn = false;
            // The LF of a CRLF whose CR already ended the line.
            if (chunk[at] == '\n') {
                ++at;
                continue;
            }
        }
        const std::size_t end = chunk.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            append(chunk.substr(at));
            return;
        }
        append(chunk.substr(at, end - at));
        endLine(lines);
        // With chunks "a\r" and "\nb", the first yields "a" and sets this, so the second skips its
        // LF instead of adding an empty line.
        afterCarriageReturn = chunk[end] == '\r';
        at = end + 1;
    }
}

void LineSplitter::finish(std::vector<std::string>& lines) {
    // An overlong line has an empty buffer, so its flag is checked too; endLine then drops it and
    // resets the flag.
    if (!current.empty() || currentTooLong)
        endLine(lines);
    afterCarriageReturn = false;
}

void LineSplitter::append(std::string_view bytes) {
    if (currentTooLong)
        return;
    if (current.size() + bytes.size() > maxLineBytes) {
        currentTooLong = true;
        current.clear();
        current.shrink_to_fit();
        return;
    }
    current.append(bytes);
}

void LineSplitter::endLine(std::vector<std::string>& lines) {
    if (!currentTooLong)
        lines.push_back(std::move(current));
    current.clear();
    currentTooLong = false;
}

} // namespace travaline
