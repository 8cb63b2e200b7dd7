/*
 * Checks two text parsers that measure what a player costs: CPU ticks from a process stat line,
 * and think-cycle figures from a log. Both give no value when the text is incomplete, so a bad
 * reading cannot pass for a cost of zero.
 */
#include "drill/PlayerCost.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using drill::cpuTicksOf;
using drill::thinkCycleOf;

TEST(PlayerCost, ReadsUserAndSystemTicksAfterTheCommandName) {
    // Ticks are the sum of the 12th and 13th fields after the closing parenthesis: 731 + 112 = 843
    // in the first case. Counting from the line's start would go wrong on names with blanks.
    const struct {
        std::string_view stat;
        std::optional<long> ticks;
    } cases[] = {
        {"4242 (agent) S 4200 4242 4200 0 -1 4194304 1203 0 0 0 731 112 0 0 20 0 1 0 88123 36000000 2100\n",
         843},
        // The command name may hold blanks and parentheses; its last ')' ends it.
        {"77 (my (odd) agent) R 1 77 77 0 -1 0 0 0 0 0 5 6 0 0 20 0 1 0 9 1 1", 11},
        {"77 (a) R 1 77 77 0 -1 0 0 0 0 0 0 0", 0},
        // Too short, not a number, no command name.
        {"77 (agent) R 1 77 77 0 -1 0 0 0 0 0 5", std::nullopt},
        {"77 (agent) R 1 77 77 0 -1 0 0 0 0 0 5x 6 0", std::nullopt},
        {"77 (agent) R 1 77 77 0 -1 0 0 0 0 0 -5 6 0", std::nullopt},
        {"77 agent R 1 77 77 0 -1 0 0 0 0 0 5 6 0", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cpuTicksOf(c.stat), c.ticks) << c.stat;
}

TEST(PlayerCost, ReadsTheLastThinkCycleLineOfALog) {
    const std::optional<drill::ThinkCycle> think =
        thinkCycleOf("[0]\nconnected\n[12]\nthink cycle: 9 cycles, mean 1.000000 us, longest 2.000000 us\n"
                     "[40]\nthink cycle: 37215 cycles, mean 18.412345 us, longest 912.500000 us\n\n");
    ASSERT_TRUE(think);
    EXPECT_EQ(think->cycles, 37215);
    EXPECT_DOUBLE_EQ(think->meanMicroseconds, 18.412345);
    EXPECT_DOUBLE_EQ(think->longestMicroseconds, 912.5);
    EXPECT_FALSE(thinkCycleOf("[0]\nconnected\n"));
    // A line cut off while being written has no figures to give.
    EXPECT_FALSE(thinkCycleOf("think cycle: 12 cycles, mean"));
}
