/*
 * Sorts one run's request latencies and prints its rate beside the median and the 99th percentile.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

// Prints one result line: "<name> requests_per_second=… p50_us=… p99_us=…".
inline void printLatencyReport(const char* name, std::vector<double> microseconds,
                               double requestsPerSecond) {
    std::sort(microseconds.begin(), microseconds.end());
    const auto at = [&](double q) {
        // The index is truncated, not rounded: 200 samples give 0.99 * 199 = 197.01, element 197.
        // Needs at least one sample.
        return microseconds[static_cast<std::size_t>(q *
                                                     static_cast<double>(microseconds.size() - 1))];
    };
    std::printf("%s requests_per_second=%.0f p50_us=%.1f p99_us=%.1f\n", name, requestsPerSecond,
                at(0.50), at(0.99));
}
