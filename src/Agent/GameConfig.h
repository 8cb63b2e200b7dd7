#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The table of every configuration value that the player can read during a game: its file, group
// and key, the type each read converts it to, the items read, and who reads it. The player checks
// the whole table at start-up, before it connects (checkGameConfig), so that a missing or
// unreadable value stops it there instead of taking it off the field mid-game. A read added to the
// code belongs in this table too: the test that plays recorded games through the player fails on
// any read that the table does not hold.

enum class ReadAs : std::uint8_t { text, integer, number, boolean };

// Items as bits: bit i stands for item i. A text read takes the whole value and names no item.
constexpr std::uint32_t itemsUpTo(int count) { return (std::uint32_t{1} << count) - 1; }
constexpr std::uint32_t ownItem = std::uint32_t{1} << 31;  // the item of the own uniform number - 1

struct ConfigEntry {
    std::string_view file;
    std::string_view group;  // startGroup: the group of the start positions
    std::string_view key;    // ownKey: "p" followed by the own uniform number
    ReadAs as;
    std::uint32_t items;
    std::string_view readers;
};

// Formation/Penalty when Agent/Public/Penalty is true, else Formation/Beam.
inline constexpr std::string_view startGroup = "<Beam or Penalty>";
inline constexpr std::string_view ownKey = "p<uniform number>";

// Every entry, in the order the check goes through them.
std::span<const ConfigEntry> gameConfig();

// An entry for one player: the markers replaced by its uniform number and start group.
struct PlayerConfigEntry {
    std::string file;
    std::string group;
    std::string key;
    ReadAs as;
    std::uint32_t items;  // no ownItem
};
PlayerConfigEntry forPlayer(const ConfigEntry& entry, int uniformNumber, bool penalty);

// Reads every entry of the table as this player will (the uniform number and Agent/Public/Penalty
// as the configuration holds them) and throws ConfigError naming the file, group and key of the
// first one that is missing or does not read as its type.
void checkGameConfig();
