#pragma once

#include <array>
#include <cstdint>

#include "Decision/BeamCheck.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

class AdvancedAgent;
struct GoalieChoice;

// The decision's mode, kept across cycles in Decision::modestate. 0 (the start value) is none of
// them.
enum ModeState {
    MS_BEFORE_KICK_OFF = 2,
    MS_OUR_KICK_OFF = 3,
    MS_PLAY_ON = 4,
    MS_OUR_KICK_IN = 5,
    MS_OUR_CORNER = 6,
    MS_OUR_GOAL_KICK = 7,
    MS_OUR_OFFSIDE = 8,
    MS_QUIT = 9,
    MS_WE_SCORED = 10,
    MS_THEY_SCORED = 11,
    MS_OUR_FREE_KICK = 12,
    MS_ILLEGAL = 13
};

// The agent's per-cycle decision: it gets the robot up when it has fallen, and otherwise acts on
// the play mode: it beams to the formation position before kick-off and after goals, holds the
// stance, takes player 11's kick-off, lets player 10 wait and then kick in the own set plays,
// sends the field players towards the opponents' goal in play on, and hands the set plays to the
// roles and the goalkeeper. During the other side's set plays it goes on with its previous mode.
class Decision {
public:
    // Set by the entry point once the agent exists; read-only afterwards.
    static inline AdvancedAgent* advancedAgent = nullptr;
    // The goalkeeper's dive latches (centre and side dive) and its stay-down cycles.
    static inline bool anyThingToDoZero = false;
    static inline bool anyThingToDoOne = false;
    static inline std::int32_t freezeCycle = 0;

    // One decision cycle; the main loop runs it after the world-model update.
    void decision();
    // Maps the play mode to the decision's mode, beams where the mode asks for it, and acts.
    void decideplaymode();
    // One cycle of the get-up sequence; true when a get-up from the front or back has completed.
    bool standup();
    // One cycle of player 10's set-play wait: head down, then the set-play kick once the
    // configured time of the play (decision/time/t, item j, seconds) has passed.
    void waiting();
    // One cycle of player 11's kick-off, taken once in each own kick-off: the plain stance, then the
    // standard kick with the right foot through the arbiter; always false.
    bool passKickOff();
    // The goalkeeper's variant of waiting; nothing calls it.
    void waitingGoalie();
    Post decidepost();
    int decideNumber();

    // The field-player roles and their support positions (Roles.cpp).
    void attack();
    void halfBack();
    void defence();
    bool protectGoal();
    bool defencePositioning();
    bool attackPositioning();
    bool halfBackPositioning();
    // Goalkeeping (Goalkeeping.cpp): one goalkeeper cycle: the prediction and the dive, the walk
    // or the turn, else the get-up when needed.
    void goalie();
    // True when it dived, walked, turned or held still; false when there was nothing to do.
    bool doPreProcess();
    // The goalkeeper's get-up when it does not stand; false.
    bool chaseBall();
    // One cycle of the goalkeeper's get-up sequence; it leaves the dive latches alone.
    bool standUpGoalie();

    std::int32_t decisionstate = 1;  // read by nothing
    std::int32_t modestate = 0;      // a ModeState once a play mode has mapped to one
    std::int32_t standstate = 0;     // get-up in progress: 2 from the front, 3 from the back, 4 flip
    std::int32_t beamstate = 1;      // read by nothing
    std::int32_t standstateGoalie = 0;
    std::int32_t unum = 0;       // Agent/Public/UniformNumber, read every cycle
    bool checkstandup = true;    // the agent counts as standing
    Vector ballPos;              // field frame, m; refreshed every cycle
    Vector ballVel;              // m per cycle
    Vector selfPos;              // field frame, m
    bool ourSide = false;        // the team side is not the left: the own team's row of the player table
    std::array<float, 15> t{};   // set-play wait times, cycles
    std::int32_t j = 0;          // index into t of the wait in progress
    bool a = false;              // read by nothing
    std::int32_t beamCount = 0;  // beams since it was last cleared
    // Beams in a row while standing; cleared when the beaming modes are entered and by a fall.
    std::int32_t placedBeams = 0;
    // Player 11 in the modes that beam: beamed again until it finds itself near its place.
    BeamCheck takerBeams;
    std::int32_t waitValue = 0;  // cycles waited in the current set play
    std::int32_t waitValueG = 0;
    bool checkstandupGoalie = true;
    bool diveFreeze = false;  // the goalkeeper lies in a dive
    bool KO = false;          // the own kick-off was seen; read and cleared by the attacker

    // Kept from cycle to cycle for one run of the player.
    double angle = 0;       // degrees to the ball, play on
    double distToBall = 0;  // m, ground distance, play on
    // Player 11's kick-off: 0 straightening, 1 kick, 200 taken; back to 0 as each own kick-off
    // begins.
    std::int32_t stateP = 0;

private:
    // Before kick-off and after goals: every skill stopped, a beam to the formation position in
    // this cycle's message.
    void beamBlock();
    // After a goal: a separate beam message while fewer than ten beams were counted, else the stance.
    void goalStep();
    // Player 11, in a vision cycle of the modes that beam: where it finds itself against its place,
    // from the heading and, before kick-off, the ball at the centre spot at its feet.
    void sightPlace();
    // The plain stance, run directly (not through the arbiter), by every player in the beaming
    // modes, player 11 included: a robot driven from a stance towards the zero pose of stopAction
    // while it is beamed every cycle ends the server (an assertion of its physics in the beam).
    void holdStance();
    // The roles by playing position; for the set pieces a goalkeeper goes to kick instead.
    void roleDispatch();
    void setPieceDispatch();
    // One cycle of a get-up sequence on the given state and standing flag: started by the fall's
    // direction while the flag is set; true when a get-up from the front or back has completed.
    bool getUpSequence(std::int32_t& state, bool& standingFlag);
    // The chosen dive through the arbiter, with its latch and the dive freeze; both are cleared
    // in the cycle the dive reports that it has finished.
    void dive(const GoalieChoice& choice, bool& latch);
};
