/*
 * Translates between play modes or sides and their texts, by prefix when reading and by table
 * index when writing.
 */
#include "Utilities/Names.h"

PlayMode getPlayModeFormStr(std::string_view text) {
    // No name or alias begins with another, so the order decides nothing now; an added name that
    // begins a longer one would hide it if tried first.
    for (int mode = PM_BEFORE_KICK_OFF; mode < PM_ILLEGAL; ++mode) {
        if (text.starts_with(PlayModeNames[mode]))
            return static_cast<PlayMode>(mode);
    }
    for (const PlayModeAlias& alias : PlayModeAliases) {
        if (text.starts_with(alias.name))
            return alias.mode;
    }
    return PM_ILLEGAL;
}

std::string_view getPlayModeStr(PlayMode mode) {
    // A negative value becomes a huge unsigned one, so one comparison covers both ends.
    const auto index = static_cast<unsigned>(mode);
    return index < PlayModeNames.size() ? PlayModeNames[index] : PlayModeNames[PM_ILLEGAL];
}

std::string_view getSideStr(TeamSide side) {
    const auto index = static_cast<unsigned>(side);
    return index < SideNames.size() ? SideNames[index] : SideNames.back();
}

TeamSide getSideFromStr(std::string_view text) {
    if (text.starts_with('l'))
        return SIDE_LEFT;
    if (text.starts_with('r'))
        return SIDE_RIGHT;
    return SIDE_ILLEGAL;
}
