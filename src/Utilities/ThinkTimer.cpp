/*
 * Accumulates the count, sum and maximum of the durations between start and stop; each stop
 * measures from the latest start.
 */
#include "Utilities/ThinkTimer.h"

#include <algorithm>

namespace {

double microseconds(std::chrono::steady_clock::duration time) {
    return std::chrono::duration<double, std::micro>(time).count();
}

}  // namespace

void ThinkTimer::stop() {
    const Clock::duration cycle = Clock::now() - started;
    ++count;
    total += cycle;
    longest = std::max(longest, cycle);
}

double ThinkTimer::meanMicroseconds() const {
    // The count is tested first to avoid dividing by zero.
    return count > 0 ? microseconds(total) / static_cast<double>(count) : 0.0;
}

double ThinkTimer::longestMicroseconds() const { return microseconds(longest); }
