#include "drill/Environment.h"

#include <gtest/gtest.h>

using drill::Environment;

// A full message names every play mode once; the diffs that follow name the time, and the
// play mode only when it changed.
TEST(Environment, TimeAndPlayModeFromTheEnvironmentList) {
    struct Step {
        const char* list;
        float time;
        int mode;
        const char* name;
    };
    const Step steps[] = {
        {"((time 1.5))", 1.5f, -1, ""},
        {"((FieldLength 30)(play_modes BeforeKickOff KickOff_Left KickOff_Right PlayOn)(time 0)(half 1)"
         "(play_mode 0))",
         0.0f, 0, "BeforeKickOff"},
        {"((time 0.04)(play_mode 3))", 0.04f, 3, "PlayOn"},
        {"((time 0.08))", 0.08f, 3, "PlayOn"},
        {"((time 0.12)(score_left 1)(play_mode 2))", 0.12f, 2, "KickOff_Right"},
        // unreadable values and play modes the list does not name
        {"((time x)(play_mode -1))", 0.12f, 2, "KickOff_Right"},
        {"((time 0.16 0.2)(play_mode 7))", 0.12f, 7, ""},
        {"(time 0.2)", 0.12f, 7, ""},
    };
    Environment env;
    for (const Step& step : steps) {
        env.read(step.list);
        EXPECT_FLOAT_EQ(env.time(), step.time) << step.list;
        EXPECT_EQ(env.playMode(), step.mode) << step.list;
        EXPECT_EQ(env.playModeName(), step.name) << step.list;
    }
}
