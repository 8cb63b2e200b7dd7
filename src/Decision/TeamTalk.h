#pragma once

#include <array>
#include <string_view>

class WorldModel;

// Who of the team goes for the ball: each field player's own prediction, and the claim last
// heard from the team, decide; the player that claims says so in a team message such as
// "u09rc04" (player 9 reaches the ball in 4 cycles).
namespace teamtalk {

constexpr int kNoClaimant = -1;
constexpr int kNoReach = 9999;             // cycles
constexpr double kClaimLifeSeconds = 1.0;  // s of game time: an older claim counts as none
constexpr int kClaimBelow = 7;             // cycles: only a faster reach is claimed
constexpr double kClaimMargin = 1.5;       // cycles a heard claimant must be slower to be overruled

struct HeardClaim {
    int unum = kNoClaimant;
    int reachCycle = kNoReach;  // cycles
};

// The claim the world model last heard, or none when it is older than kClaimLifeSeconds.
HeardClaim heardClaim(const WorldModel& wm);

// What the interception calculator predicts for the team.
struct Prediction {
    bool teammateAlive = false;   // a fastest teammate (self included) was found
    int fastestUnum = 0;          // its uniform number
    int fastestReach = kNoReach;  // its reach cycle
    int myReach = kNoReach;       // the agent's own reach cycle
};

struct Ownership {
    bool owner = false;  // this player goes for the ball
    bool says = false;   // and claims it in a team message with fastestReach
};

Ownership agreeOwner(const Prediction& p, int unum, const HeardClaim& heard);

// Room for any message of two ints.
using MessageRoom = std::array<char, 32>;
// "u", the uniform number, "rc", the reach cycle; a "0" goes before a number of 9 or less.
std::string_view message(MessageRoom& room, int unum, int reachCycle);

}  // namespace teamtalk
