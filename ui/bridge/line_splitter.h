#pragma once

#include "travaline_app_export.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace travaline {

// Splits a byte stream into lines ended by LF, CRLF or a lone CR, across chunk boundaries.
// A line longer than maxLineBytes is dropped whole instead of being buffered without bound.
class TRAVALINE_APP_EXPORT LineSplitter {
public:
    explicit LineSplitter(std::size_t maxLineBytes);

    // Appends every line completed by this chunk to lines, terminators removed.
    void feed(std::string_view chunk, std::vector<std::string>& lines);

    // The stream ended: appends the last line when it had no terminator.
    void finish(std::vector<std::string>& lines);

private:
    void append(std::string_view bytes);
    void endLine(std::vector<std::string>& lines);

    std::size_t maxLineBytes;
    std::string current;
    bool currentTooLong = false;
    bool afterCarriageReturn = false;
};

} // namespace travaline
