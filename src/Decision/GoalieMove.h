#pragma once

#include <cstdint>

#include "Mathematics/Vector.h"

// The goalkeeper's choice of one cycle, from what its prediction and its own state say. The
// decision's goalkeeping fills the view, takes the choice and runs it.

// What the goalkeeper knows in one cycle.
struct GoalieView {
    bool alive = true;         // the prediction found the ball reached, or leaving the field
    bool inGoal = false;       // the predicted ball leaves the field in front of the own goal mouth
    float ballX = 0;           // the ball's global x, m
    bool ballMoves = true;     // the ball is not at rest: only a moving ball beyond x = -14 starts a dive
    Vector reachPoint;         // where the ball is reached, m
    int reachCycle = 0;        // when, cycles
    float selfY = 0;           // the goalkeeper's global y, m
    bool centreLatch = false;  // a centre dive is under way
    bool sideLatch = false;    // a side dive is under way
    float ballVelX = 0;        // the ball's velocity along x as the world model gives it
    bool fallen = false;       // the goalkeeper is not on its feet
    float goalBearing = 0;     // degrees from the heading to the opponents' goal centre
    // The dive under way: its side and stay-down cycles as last issued, for a cycle without a
    // prediction.
    int lastSide = 0;
    std::int32_t lastFreezeCycle = 0;
};

enum GoalieMove {
    GM_NOTHING,      // nothing to do: the goalkeeper may get up
    GM_HOLD,         // hold still this cycle: the ball comes almost straight at it
    GM_CENTRE_DIVE,  // dive forward
    GM_SIDE_DIVE,    // dive to a side
    GM_WALK,         // walk to the reach point
    GM_TURN          // turn to face the field
};

struct GoalieChoice {
    GoalieMove move = GM_NOTHING;
    bool diveBranch = false;       // the ball or a latch called for a dive (even if none follows)
    int side = 0;                  // dives: 0 forward, -1 right, +1 left
    std::int32_t freezeCycle = 0;  // dives: cycles to stay down
};

// Offsets and limits of the choice, m along y from the goalkeeper to the reach point.
inline constexpr float kGoalieHoldLow = -0.05f;  // (kGoalieHoldLow, 0): hold still
inline constexpr float kCentreDiveLow = -0.15f;  // (kCentreDiveLow, kCentreDiveHigh): centre dive
inline constexpr float kCentreDiveHigh = 0.03f;
inline constexpr float kSideDiveReach = 1.2f;         // |offset| below it: side dive
inline constexpr float kDiveBallX = -14.0f;           // m: a ball beyond it calls for a dive
inline constexpr std::int32_t kCentreDiveStay = 150;  // cycles down beyond the reach cycle
inline constexpr std::int32_t kSideDiveStay = 100;
inline constexpr float kWalkBallVelX = -2.0f;    // the walk only for a ball slower towards the goal
inline constexpr float kFacingTolerance = 5.0f;  // degrees off the goal's bearing before a turn

GoalieChoice chooseGoalieMove(const GoalieView& view);
