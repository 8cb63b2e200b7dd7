#pragma once

#include <array>
#include <sstream>
#include <string>
#include <string_view>

class AdvancedAgent;

// The team-talk record the world model keeps for the whole run. Its helpers
// read a fixed-column message (time in columns 1-5, a fall flag or ten
// position codes from column 6); a text too short for the columns asked for
// leaves the record as it is.
class Say {
public:
    // Set by the entry point once the agent exists.
    static AdvancedAgent* advancedAgent;

    Say();

    // time = columns 1 to 5 read as a five-digit number; returns time.
    int changeCharToTime(std::string_view s);
    // fall = whether column 6 is 'F'; returns fall.
    bool isFall(std::string_view s);
    // 'F' when column 6 is 'F', else 'S'.
    char talk(std::string_view s) const;
    // place[0..9] = the character codes of columns 6 to 15.
    void calculatePlace(std::string_view s);
    void setPlace(const std::array<int, 11>& p);
    void setHear(const std::string& s);
    void sendFall(int n);
    void sendPosition(int n);
    void hear();
    // Nothing is ever marked as heard.
    bool isHeard() const;

    int abi = 0;
    int abi2 = 0;
    int shilang = 0;
    std::array<int, 11> place{};
    bool fall = false;
    int time = 0;
    std::string heard;
    int hearTime = 0;
    int distanceSay = 0;
    std::stringstream said;
    std::string saids;
};
