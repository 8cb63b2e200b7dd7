#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

#include "Mathematics/Vector.h"
#include "WorldModel/Player.h"

class WorldModel;

// The ball as the interception calculator steps it: after every step the ball moves by its
// velocity and the velocity is scaled by the decay.
class FastBall {
public:
    FastBall() = default;

    void setFastBall(const Vector& pos, const Vector& vel, double decay);

    Vector ballPos;           // m, field frame, at the current step
    Vector ballVel;           // m per step
    double ballDecay = 0.06;  // factor applied to ballVel after every step
};

// One player as the calculator sees it: its world-model record, and where and when it reached the
// ball in the current calculation. The record is read in place: the table does not change while
// a calculator built over it lives (the decision runs between two updates of the world model).
class FastPlayer {
public:
    // "Not reached": every component of the reach point (m), and the reach cycle.
    static constexpr float noReachPoint = 9999.0f;
    static constexpr int noReachCycle = 9999;

    // Stands for nobody: a record of no side and number 0.
    FastPlayer();
    // Stands at the midpoint of p's feet and moves by p's velocity; p must outlive it.
    explicit FastPlayer(const Player& p);

    // The fields in the order that packs them: 56 bytes an entry instead of 64.
    const Player* human;  // the world-model record it was built from, not owned
    Vector playerPos;     // m, moves by playerVel at every step the player is evaluated
    Vector playerVel;     // m per step
    Vector reachPoint{noReachPoint, noReachPoint, noReachPoint};  // m: the ball where it was reached
    int reachCycle = noReachCycle;  // the budget left when it reached, truncated
    bool calculated = false;        // reached the ball in the current calculation
};

// The players one calculation considers. It holds each player of the table at most once, so its
// room for all 22 lives inside the calculator and filling it never touches the heap. The room is
// left unset until an entry is put there.
class FastPlayerList {
public:
    static constexpr std::size_t capacity = 22;

    FastPlayerList() { position.fill(notListed); }
    FastPlayerList(const FastPlayerList& other);
    FastPlayerList& operator=(const FastPlayerList& other);

    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }
    FastPlayer& operator[](std::size_t i) { return begin()[i]; }
    const FastPlayer& operator[](std::size_t i) const { return begin()[i]; }
    FastPlayer* begin() { return std::launder(reinterpret_cast<FastPlayer*>(room.data())); }
    FastPlayer* end() { return begin() + count; }
    const FastPlayer* begin() const { return std::launder(reinterpret_cast<const FastPlayer*>(room.data())); }
    const FastPlayer* end() const { return begin() + count; }

    // The entry built from `human`, in place of the one of the same player when it is listed,
    // else appended; null when the list is full (it never is with a table of 22).
    FastPlayer* put(const Player& human);
    // Removes every entry with uniform number n, keeping the order of the rest.
    void eraseNumber(int n);

private:
    static constexpr std::int8_t notListed = -1;
    static_assert(std::is_trivially_copyable_v<FastPlayer> && std::is_trivially_destructible_v<FastPlayer>);

    // The player's place in `position`, or -1 for a side or number outside the table.
    static int tableSlot(const Player& p);
    void reindex();
    // Where entry i is built.
    FastPlayer* roomAt(std::size_t i) {
        return reinterpret_cast<FastPlayer*>(room.data() + i * sizeof(FastPlayer));
    }

    alignas(FastPlayer) std::array<std::byte, capacity * sizeof(FastPlayer)> room;
    std::size_t count = 0;
    std::array<std::int8_t, 22> position;  // list index of table entry [side][number - 1], or notListed
};

// Predicts which player of each team reaches the ball first: steps the ball up to 36 times and at
// each step credits every listed player with one metre per step (0.9 m for the own team), less the
// cost of turning towards the ball and of getting up. Built on the stack over the world model for
// one decision; the callers read the result fields directly.
//
// Calling order: setTarget, setPlayers, optionally erasePlayer and amIGoalie, calculate; for a
// further calculation on the same list: setTarget, refresh, calculate. What a calculation works out
// of each listed player's record is kept for the further ones on the same list, since the world
// model does not change while the calculator lives.
class FastIC {
public:
    explicit FastIC(WorldModel* WM);

    // The ball's position (m), its displacement per step and the factor that scales the
    // displacement after every step.
    void setTarget(const Vector& ballPos, const Vector& ballVel, double decay);
    // Lists the eleven opponents, then the own team without number 1; the agent's own entry
    // stands at its global position. A player already listed is not listed twice: a further call
    // (after refresh) puts a fresh copy in its place, which is what refresh left there anyway.
    void setPlayers();
    // Removes every entry with uniform number n, keeping the order of the rest.
    void erasePlayer(int n);
    // Returns every entry to "not reached" at its current position and empties fastestTeammate
    // and fastestOpponent; fastest and mySelf keep their values.
    void refresh();
    void calculate();

    WorldModel* WM;  // read only, not owned
    FastBall fastBall;
    FastPlayerList fastPlayers;
    bool ourSide;            // the own team's row of the player table: false left, true right
    bool isOut = false;      // the stepped ball left the field
    bool isInGoal = false;   // ... in front of the own goal mouth
    bool isAlive = false;    // somebody reached the ball, or it left the field
    bool amIGoalie = false;  // set before calculate: the ball advances one step first
    bool fastestOpponentIsAlive = false;
    bool fastestTeammateIsAlive = false;
    bool mySelfIsAlive = false;
    FastPlayer fastest;
    FastPlayer fastestTeammate;  // the agent itself included
    FastPlayer fastestOpponent;
    FastPlayer mySelf;

private:
    // What one calculation needs of a listed player beside its moving position: fixed while the
    // ball is stepped, so it is worked out once before.
    // The fields in the order that packs them (88 bytes instead of 96).
    struct Runner {
        double getUp;       // steps
        double stepLength;  // m
        float turnPerStep;  // degrees
        Vector position;    // m, where its turn is measured from
        float halfFacing;   // degrees: half the direction of its facing probe
        bool takesPart;     // the agent itself, or a player seen lately whose facing is known
        bool me;
        bool own;
        // The last distance and ball direction worked out, with the points they came from: a
        // still ball and a still player (every seen player: the model keeps no velocity for
        // them) give the same ones at every step.
        bool measured = false;
        bool turned = false;
        float distance = 0.0f;  // m
        Vector measuredFrom;
        Vector measuredBall;
        Vector turnedBall;
        float ballDirection = 0.0f;  // degrees
    };

    // What calculate worked out of the listed players' records, entry by entry, until the list
    // changes.
    std::array<Runner, FastPlayerList::capacity> runners;
    bool runnersBuilt = false;

    bool isMe(const Player& p) const;
    // Whether a table entry other than the agent's own may take part in a search.
    bool isRecent(const Player& p) const;
    Vector myPosition() const;
    Runner runnerOf(const FastPlayer& p, Orientation myFacing) const;
    // Steps p once against the ball at step `cycle`; fills a free result slot when p reaches.
    [[gnu::always_inline]] inline void evaluate(FastPlayer& p, Runner& runner, const Vector& ball, int cycle);
    void settleInField();
    void settleOutOfField(const Vector& ball, int cycle);
    // fastest = the alive one of the two, or, when both are, the teammate if it wins the comparison.
    void chooseFastest(bool teammateWinsBoth);
};
