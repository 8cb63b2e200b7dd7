#pragma once

#include <sys/time.h>

// A cycle counter and a wall clock. Until resetCycle is called the cycle is -1
// and the clock counts from the epoch.
class Timer {
public:
    Timer() = default;

    // Sets the cycle and restarts the clock.
    void resetCycle(long cycleNumber);
    long getCycle() const { return cycle; }
    // Milliseconds since the clock was restarted, rounded to the nearest.
    long now() const;

private:
    long cycle = -1;
    timeval beginning{};
};
