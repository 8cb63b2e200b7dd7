/*
 * Checks the cycle number and millisecond clock of Timer before and after a reset.
 */
#include "Utilities/Timer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(Timer, CountsMillisecondsFromItsReset) {
    Timer timer;
    EXPECT_EQ(timer.getCycle(), -1);
    // Never reset: the clock counts from the epoch.
    const long sinceEpoch = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
    EXPECT_NEAR(static_cast<double>(timer.now()), static_cast<double>(sinceEpoch), 1000.0);

    timer.resetCycle(12);
    EXPECT_EQ(timer.getCycle(), 12);
    EXPECT_LE(timer.now(), 50);  // just restarted
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    const long elapsed = timer.now();
    // A sleep may overrun but not end early, so the lower bound is exact and the upper one leaves
    // room for a busy machine.
    EXPECT_GE(elapsed, 30);
    EXPECT_LT(elapsed, 2000);
}

}  // namespace
