#pragma once

#include <array>
#include <string_view>

#include "Utilities/Types.h"

// The server's play-mode names in PlayMode order, then "illegal".
inline constexpr std::array<std::string_view, 18> PlayModeNames = {
    "BeforeKickOff",
    "KickOff_Left",
    "KickOff_Right",
    "PlayOn",
    "KickIn_Left",
    "KickIn_Right",
    "corner_kick_left",
    "corner_kick_right",
    "goal_kick_left",
    "goal_kick_right",
    "offside_left",
    "offside_right",
    "quit",
    "Goal_Left",
    "Goal_Right",
    "free_kick_left",
    "free_kick_right",
    "illegal",
};

// Indexed by TeamSide itself, so each name sits one place after the side it
// reads as: SIDE_LEFT gives "our", SIDE_RIGHT "left", SIDE_ILLEGAL "right".
inline constexpr std::array<std::string_view, 4> SideNames = {"our", "left", "right", "illegal"};

// Further names the server sends, with the play mode each is played as: its direct free kicks
// and pass modes as the free kick of the same side, the end of the game as before kick-off, where
// every player stands still.
struct PlayModeAlias {
    std::string_view name;
    PlayMode mode;
};
inline constexpr std::array<PlayModeAlias, 5> PlayModeAliases = {{
    {"direct_free_kick_left", PM_FREE_KICK_LEFT},
    {"direct_free_kick_right", PM_FREE_KICK_RIGHT},
    {"pass_left", PM_FREE_KICK_LEFT},
    {"pass_right", PM_FREE_KICK_RIGHT},
    {"GameOver", PM_BEFORE_KICK_OFF},
}};

// The first play mode (in PlayMode order) whose name starts the text, which
// may go on after it; then the first alias whose name starts it; PM_ILLEGAL
// when none does. Exact and case-sensitive, so "Goal_Left" is PM_GOAL_LEFT and
// "goal_kick_left" PM_GOAL_KICK_LEFT.
PlayMode getPlayModeFormStr(std::string_view text);

// PlayModeNames[mode]; "illegal" for a value outside the enumeration.
std::string_view getPlayModeStr(PlayMode mode);

// SideNames[side]: note SIDE_LEFT gives "our" and SIDE_RIGHT "left". A value
// outside the enumeration gives "illegal".
std::string_view getSideStr(TeamSide side);

// SIDE_LEFT when the text starts with 'l', SIDE_RIGHT with 'r', else SIDE_ILLEGAL.
TeamSide getSideFromStr(std::string_view text);
