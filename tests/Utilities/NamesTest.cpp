#include "Utilities/Names.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Names, EveryPlayModeNameMapsToItsMode) {
    for (int mode = PM_BEFORE_KICK_OFF; mode < PM_ILLEGAL; ++mode) {
        const std::string_view name = PlayModeNames[mode];
        EXPECT_EQ(getPlayModeFormStr(name), mode) << name;
        EXPECT_EQ(getPlayModeStr(static_cast<PlayMode>(mode)), name);
    }
    EXPECT_EQ(getPlayModeStr(PM_ILLEGAL), "illegal");
}

TEST(Names, PlayModeIsFoundByPrefix) {
    struct Case {
        std::string_view text;
        PlayMode expected;
    };
    const Case cases[] = {
        {"PlayOn", PM_PLAY_ON},
        {"PlayOn))(hear x)", PM_PLAY_ON},  // the name may go on
        {"KickOff_Left", PM_KICK_OFF_LEFT},
        {"Goal_Left", PM_GOAL_LEFT},
        {"goal_kick_left", PM_GOAL_KICK_LEFT},
        {"free_kick_right", PM_FREE_KICK_RIGHT},
        // Names the server sends beyond the table: played as the same side's free kick, the end
        // of the game as before kick-off.
        {"direct_free_kick_left", PM_FREE_KICK_LEFT},
        {"direct_free_kick_right", PM_FREE_KICK_RIGHT},
        {"pass_left", PM_FREE_KICK_LEFT},
        {"pass_right", PM_FREE_KICK_RIGHT},
        {"GameOver", PM_BEFORE_KICK_OFF},
        {"GameOver))(t 600.00)", PM_BEFORE_KICK_OFF},
        {"direct_free_kick", PM_ILLEGAL},
        {"gameover", PM_ILLEGAL},
        // Exact and case-sensitive; "illegal" itself is never matched.
        {"playon", PM_ILLEGAL},
        {"PLAYON", PM_ILLEGAL},
        {"Play", PM_ILLEGAL},
        {"", PM_ILLEGAL},
        {"illegal", PM_ILLEGAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getPlayModeFormStr(c.text), c.expected) << '"' << c.text << '"';
}

TEST(Names, SideNamesAreShiftedByOne) {
    EXPECT_EQ(getSideStr(SIDE_LEFT), "our");
    EXPECT_EQ(getSideStr(SIDE_RIGHT), "left");
    EXPECT_EQ(getSideStr(SIDE_ILLEGAL), "right");
    // Values without an enumerator, yet within what the enumerations can hold
    // (casting a value beyond that is itself undefined).
    EXPECT_EQ(getSideStr(static_cast<TeamSide>(3)), "illegal");
    EXPECT_EQ(getPlayModeStr(static_cast<PlayMode>(31)), "illegal");

    struct Case {
        std::string_view text;
        TeamSide expected;
    };
    const Case cases[] = {
        {"left", SIDE_LEFT}, {"right", SIDE_RIGHT},  {"our", SIDE_ILLEGAL},
        {"", SIDE_ILLEGAL},  {"Left", SIDE_ILLEGAL},
    };
    for (const Case& c : cases)
        EXPECT_EQ(getSideFromStr(c.text), c.expected) << '"' << c.text << '"';
}

}  // namespace
