/*
 * Writes a marker as its own line, flushed so it appears at once.
 */
#include "main/startup_markers.h"

#include <cstdio>

namespace travaline::markers {

void write(const char* marker) {
    std::fputs(marker, stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace travaline::markers
