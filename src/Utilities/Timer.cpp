/*
 * Measures elapsed wall time against the moment stored by resetCycle.
 */
#include "Utilities/Timer.h"

void Timer::resetCycle(long cycleNumber) {
    cycle = cycleNumber;
    gettimeofday(&beginning, nullptr);
}

long Timer::now() const {
    timeval current{};
    gettimeofday(&current, nullptr);
    // The microsecond difference may be negative: 10.9 s to 11.1 s gives -800 + 1000 + 0.5, cut to
    // 200.
    const double elapsedMs = static_cast<double>(current.tv_usec - beginning.tv_usec) / 1000.0 +
                             static_cast<double>(current.tv_sec - beginning.tv_sec) * 1000 + 0.5;
    return static_cast<long>(elapsedMs);
}
