/*
 * Lists the configuration entries that the player reads and checks them for one player.
 * checkGameConfig() walks the table from top to bottom, lets forPlayer() turn each row into the
 * names and items of this player, and passes the result to check(), which looks the entry up and
 * tries to read its items. The first failure ends the walk with an exception, so the rows below it
 * remain unchecked. The table itself is constant; the uniform number and the penalty setting are
 * what make the result differ between players.
 */
#include "Agent/GameConfig.h"

#include "Agent/StartValues.h"
#include "Utilities/Config.h"
#include "Utilities/ConfigError.h"

#include <array>

namespace {

// In these masks bit i asks for item i of the value, counted from 0 as check() indexes them.
constexpr std::uint32_t one = itemsUpTo(1);
constexpr std::uint32_t position = itemsUpTo(3);  // x, y and z, or x, y and the facing
constexpr std::uint32_t perPhase = itemsUpTo(4);  // one item per phase of a leg step
// With no bit set the item loop of check() reads nothing, so such an entry only has to exist.
constexpr std::uint32_t whole = 0;                // the whole text
// The set-play waits by item: 2 kick-in, 3 corner, 5 offside, 8 free kick, 9 illegal.
constexpr std::uint32_t setPlays = (1u << 2) | (1u << 3) | (1u << 5) | (1u << 8) | (1u << 9);

// A row holds the file, group, key, way of reading, item mask and the readers of the entry. The
// readers are information for people: forPlayer() does not carry them over and check() does not
// use them. startGroup, ownKey and ownItem are placeholders that mean nothing until forPlayer()
// has replaced them. The array takes its length from the rows, so a new row needs no count
// changed.
constexpr std::array entries = std::to_array<ConfigEntry>({
    {"Agent", "Public", "UniformNumber", ReadAs::integer, one,
     "OurPlayer, Robot, Self, Decision, Dribble, Block, Mark, Pass, Decide"},
    {"Agent", "Public", "TeamName", ReadAs::text, whole, "Robot (init), WorldModel"},
    {"Agent", "Public", "Penalty", ReadAs::boolean, one, "Robot, Decision (beams)"},
    {"Agent", "Public", "Type", ReadAs::integer, one,
     "Command (scene), ForwardKinematic, InverseKinematic, BodyController, Kick"},
    {"Agent", "Server", "HostName", ReadAs::text, whole, "Robot (connection)"},
    {"Agent", "Server", "PlayerPort", ReadAs::integer, one, "Robot (connection)"},
    {"Agent", "NAO", "Rsg", ReadAs::text, whole, "Command (scene)"},
    {"Agent", "AgentPost", "P", ReadAs::integer, ownItem, "Self"},
    {"Formation", startGroup, ownKey, ReadAs::number, position, "Robot, Decision (beams)"},
    {"WorldModel", "FlagPosition", "f100", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f101", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f110", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f111", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f000", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f001", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f010", ReadAs::number, position, "WorldModel (flag table)"},
    {"WorldModel", "FlagPosition", "f011", ReadAs::number, position, "WorldModel (flag table)"},
    {"decision", "time", "t", ReadAs::number, setPlays, "Decision (set-play wait)"},
    {"forWalk", "forwalk", "speed", ReadAs::number, one, "ForWalk"},
    {"forWalk", "forwalk", "Xtorso", ReadAs::number, one, "ForWalk, Reset"},
    {"forWalk", "forwalk", "Ytorso", ReadAs::number, one, "ForWalk, Reset"},
    {"forWalk", "forwalk", "Ztorso", ReadAs::number, one, "ForWalk, Reset"},
    {"forWalk", "forwalk", "Xankle", ReadAs::number, perPhase, "ForWalk"},
    {"forWalk", "forwalk", "Zankle", ReadAs::number, perPhase, "ForWalk"},
    {"backWalk", "backwalk", "speed", ReadAs::number, one, "BackWalk, OmniBackWalk"},
    {"backWalk", "backwalk", "Xtorso", ReadAs::number, one, "BackWalk, OmniBackWalk, Reset"},
    {"backWalk", "backwalk", "Ytorso", ReadAs::number, one, "BackWalk, OmniBackWalk"},
    {"backWalk", "backwalk", "Ztorso", ReadAs::number, one, "BackWalk, OmniBackWalk"},
    {"backWalk", "backwalk", "Xankle", ReadAs::number, perPhase, "BackWalk, OmniBackWalk"},
    {"backWalk", "backwalk", "Zankle", ReadAs::number, perPhase, "BackWalk, OmniBackWalk"},
    {"sideWalk", "sidewalk", "speed", ReadAs::number, one, "SideWalk, OmniSideWalk"},
    {"sideWalk", "sidewalk", "Xtorso", ReadAs::number, one, "SideWalk, OmniSideWalk"},
    {"sideWalk", "sidewalk", "Ytorso", ReadAs::number, one, "SideWalk, OmniSideWalk"},
    {"sideWalk", "sidewalk", "Ztorso", ReadAs::number, one, "SideWalk, OmniSideWalk"},
    {"sideWalk", "sidewalk", "Yankle", ReadAs::number, perPhase, "SideWalk, OmniSideWalk"},
    {"sideWalk", "sidewalk", "Zankle", ReadAs::number, perPhase, "SideWalk, OmniSideWalk"},
    {"omniWalk", "omniwalk", "speed", ReadAs::number, one, "OmniWalk"},
    {"omniWalk", "omniwalk", "Xtorso", ReadAs::number, one, "OmniWalk"},
    {"omniWalk", "omniwalk", "Ytorso", ReadAs::number, one, "OmniWalk"},
    {"omniWalk", "omniwalk", "Ztorso", ReadAs::number, one, "OmniWalk"},
    {"omniWalk", "omniwalk", "Xankle", ReadAs::number, perPhase, "OmniWalk"},
    {"omniWalk", "omniwalk", "Zankle", ReadAs::number, perPhase, "OmniWalk"},
    {"omniWalk", "omniwalk", "RotZ", ReadAs::number, perPhase, "OmniWalk"},
    {"omniBackWalk", "omnibackwalk", "Xankle", ReadAs::number, perPhase, "OmniBackWalk"},
    {"omniBackWalk", "omnibackwalk", "Zankle", ReadAs::number, perPhase, "OmniBackWalk"},
    {"omniBackWalk", "omnibackwalk", "RotZ", ReadAs::number, perPhase, "OmniBackWalk"},
    {"omniSideWalk", "omnisidewalk", "Yankle", ReadAs::number, perPhase, "OmniSideWalk"},
    {"omniSideWalk", "omnisidewalk", "Zankle", ReadAs::number, perPhase, "OmniSideWalk"},
    {"omniSideWalk", "omnisidewalk", "RotZ", ReadAs::number, perPhase, "OmniSideWalk"},
    {"Turn", "turn", "speed", ReadAs::number, one, "Turn"},
    {"Turn", "turn", "Xtorso", ReadAs::number, one, "Turn"},
    {"Turn", "turn", "Ytorso", ReadAs::number, one, "Turn"},
    {"Turn", "turn", "Ztorso", ReadAs::number, one, "Turn"},
    {"Turn", "turn", "Yankle", ReadAs::number, perPhase, "Turn"},
    {"Turn", "turn", "Zankle", ReadAs::number, perPhase, "Turn"},
    {"Turn", "turn", "RotZ", ReadAs::number, perPhase, "Turn"},
    {"TAB", "TAB", "speed", ReadAs::number, one, "TAB"},
    {"TAB", "TAB", "Xtorso", ReadAs::number, one, "TAB"},
    {"TAB", "TAB", "Ytorso", ReadAs::number, one, "TAB"},
    {"TAB", "TAB", "Ztorso", ReadAs::number, one, "TAB"},
    {"TAB", "TAB", "Yankle", ReadAs::number, perPhase, "TAB"},
    {"TAB", "TAB", "Zankle", ReadAs::number, perPhase, "TAB"},
    {"TAB", "TAB", "RotZ", ReadAs::number, perPhase, "TAB"},
});

// Bits 0 to 30 can name items. The loop in check() stops there, so the ownItem mark must have been
// turned into an ordinary bit before.
constexpr int itemBits = 31;  // the bits below ownItem

// Does not return, which is what lets check() use each pointer right after its null test. For the
// robot type the message ends in "Agent.conf, group [Public], key Type: the key is missing". No
// separator is put between directory and file name, so configDirectory has to bring its own.
[[noreturn]] void missing(const PlayerConfigEntry& entry, const char* what) {
    throw ConfigError(std::string(configDirectory) + entry.file + ".conf, group [" + entry.group + "], key " +
                      entry.key + ": " + what);
}

// Expects an entry that has been through forPlayer(). File, group and key are looked up one after
// the other, so the message names the outermost part that is missing.
void check(const PlayerConfigEntry& entry) {
    const ConfigFile* file = config.configFiles->find(entry.file);
    if (file == nullptr)
        missing(entry, "the file is missing");
    const ConfigGroup* group = file->find(entry.group);
    if (group == nullptr)
        missing(entry, "the group is missing");
    const ConfigValue* value = group->find(entry.key);
    if (value == nullptr)
        missing(entry, "the key is missing");
    // The mask may have gaps: for setPlays the items 2, 3, 5, 8 and 9 are read, and 0, 1, 4, 6 and
    // 7 are passed over whatever they contain.
    for (int i = 0; i < itemBits; ++i) {
        if ((entry.items & (std::uint32_t{1} << i)) == 0)
            continue;
        // Each failure names the file, group, key and item, as the read would.
        const Str& item = (*value)[i];
        // The item is read as the row says and the number itself is dropped; only whether it can
        // be read matters here. Ranges are not tested, and a text item is accepted as it stands.
        switch (entry.as) {
        case ReadAs::integer:
            item.require(readInteger);
            break;
        case ReadAs::number:
            item.require(readNumber);
            break;
        case ReadAs::boolean:
            item.require(readBoolean);
            break;
        case ReadAs::text:
            break;
        }
    }
}

}  // namespace

// The span points into the constant table and stays valid for the whole run. Its rows still
// contain the placeholders, so a caller that wants real names has to pass them through
// forPlayer().
std::span<const ConfigEntry> gameConfig() { return entries; }

// For player 7 without penalty the Formation row becomes group "Beam", key "p7"; with penalty the
// group is "Penalty". The AgentPost row becomes bit 6, the seventh item. uniformNumber must be
// from 1 to 31: 0 would give a negative shift, and 32 a bit that check() does not visit.
PlayerConfigEntry forPlayer(const ConfigEntry& entry, int uniformNumber, bool penalty) {
    // The names are copied into strings, so the result does not depend on the row. The ownItem
    // mark is taken out here, since it names no item.
    PlayerConfigEntry own{std::string(entry.file), std::string(entry.group), std::string(entry.key), entry.as,
                          entry.items & ~ownItem};
    // The three replacements are independent of each other; the Formation row needs both the group
    // and the key.
    if (entry.group == startGroup)
        own.group = penalty ? "Penalty" : "Beam";
    if (entry.key == ownKey)
        own.key = "p" + std::to_string(uniformNumber);
    // The mark has to be looked for in entry.items, as own.items has already lost it. The player's
    // bit is added to the items the row names itself.
    if ((entry.items & ownItem) != 0)
        own.items |= std::uint32_t{1} << (uniformNumber - 1);
    return own;
}

// The uniform number is needed before the first row can be resolved, so it is read ahead of the
// walk, although the table has a row for it too.
void checkGameConfig() {
    const int uniformNumber = readUniformNumber();
    for (const ConfigEntry& entry : entries) {
        // Agent/Public/Penalty stands before the start positions it chooses between, so it has
        // been checked by the time it is read here (a read the beams make too).
        const bool penalty = entry.group == startGroup && config["Agent"]["Public"]["Penalty"].asBool();
        // For rows outside startGroup penalty is false without a read, and forPlayer() does not
        // look at it.
        check(forPlayer(entry, uniformNumber, penalty));
    }
}
