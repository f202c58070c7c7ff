/*
 * Feeds chunks to a LineSplitter, then finishes it, and compares the collected lines, so that line
 * ends, chunk borders and the length limit are checked together.
 */
#include "bridge/line_splitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace travaline {
namespace {

std::vector<std::string> split(const std::vector<std::string>& chunks, std::size_t max = 64) {
    LineSplitter splitter(max);
    std::vector<std::string> lines;
    for (const auto& chunk : chunks)
        splitter.feed(chunk, lines);
    splitter.finish(lines);
    return lines;
}

using Lines = std::vector<std::string>;

TEST(LineSplitter, EndsLinesAtLfCrlfAndLoneCr) {
    EXPECT_EQ(split({"a\nb\r\nc\rd\n"}), (Lines{"a", "b", "c", "d"}));
}

TEST(LineSplitter, CrlfSplitAcrossChunksIsOneTerminator) {
    EXPECT_EQ(split({"a\r", "\nb\n"}), (Lines{"a", "b"}));
    // The first CR already ended "a", so the next chunk's CRLF ends an empty line.
    EXPECT_EQ(split({"a\r", "\r\n"}), (Lines{"a", ""}));
}

TEST(LineSplitter, DeliversLastUnterminatedLineAtEnd) {
    EXPECT_EQ(split({"a\n", "tail"}), (Lines{"a", "tail"}));
    EXPECT_EQ(split({"a\n"}), (Lines{"a"}));
    EXPECT_EQ(split({}), (Lines{}));
}

TEST(LineSplitter, DropsOnlyTheOverlongLine) {
    // With a limit of 4, "12345" is too long only once both chunks are joined; "123" after it
    // still arrives.
    EXPECT_EQ(split({"1234", "5\nok\n123\n"}, 4), (Lines{"ok", "123"}));
    EXPECT_EQ(split({"1234\n12345"}, 4), (Lines{"1234"}));
}

} // namespace
} // namespace travaline
