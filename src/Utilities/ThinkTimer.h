#pragma once

#include <chrono>

// The wall time of the think cycles, each from its received message to its built answer: how
// many, their mean and the longest. The monotonic clock it reads is served by the C library
// without a system call.
class ThinkTimer {
public:
    void start() { started = Clock::now(); }
    void stop();

    long cycles() const { return count; }
    double meanMicroseconds() const;     // 0 before the first cycle
    double longestMicroseconds() const;  // 0 before the first cycle

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point started;
    long count = 0;
    Clock::duration total{};
    Clock::duration longest{};
};
