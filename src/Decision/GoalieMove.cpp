#include "Decision/GoalieMove.h"

#include <cmath>

namespace {

constexpr float kWalkReachX = -14.0f;  // m: the walk only to a reach point beyond it

}  // namespace

GoalieChoice chooseGoalieMove(const GoalieView& view) {
    GoalieChoice choice;
    const bool latched = view.centreLatch || view.sideLatch;
    // Without a prediction there is nothing to do, but a dive under way goes on as last issued:
    // left alone it would never end, and its latch would start a dive again once the goalkeeper
    // is up.
    if (!view.alive) {
        if (latched) {
            choice.move = view.centreLatch ? GM_CENTRE_DIVE : GM_SIDE_DIVE;
            choice.side = view.centreLatch ? 0 : view.lastSide;
            choice.freezeCycle = view.lastFreezeCycle;
        }
        return choice;
    }
    // A ball at rest beyond x = -14 (where the prediction's in-goal also comes from the ball's own
    // place) starts no dive: the goalkeeper would dive at it, get up and dive again for ever.
    choice.diveBranch = latched || (view.ballMoves && (view.inGoal || view.ballX < kDiveBallX));
    if (choice.diveBranch) {
        const float dy = view.reachPoint.y - view.selfY;
        const int side = dy < 0 ? -1 : 1;
        // A dive under way is stepped whatever the offset does.
        if (!latched && dy > kGoalieHoldLow && dy < 0) {
            choice.move = GM_HOLD;
            return choice;
        }
        if (!view.sideLatch && ((dy > kCentreDiveLow && dy < kCentreDiveHigh) || view.centreLatch)) {
            choice.move = GM_CENTRE_DIVE;
            choice.side = 0;
            choice.freezeCycle = view.reachCycle + kCentreDiveStay;
            return choice;
        }
        if (!view.centreLatch && (std::fabs(dy) < kSideDiveReach || view.sideLatch)) {
            choice.move = GM_SIDE_DIVE;
            choice.side = side;
            choice.freezeCycle = view.reachCycle + kSideDiveStay;
            return choice;
        }
    }
    if (!view.fallen && !view.inGoal && view.reachPoint.x < kWalkReachX && view.ballVelX > kWalkBallVelX)
        choice.move = GM_WALK;
    else if (view.fallen || view.inGoal || latched)
        choice.move = GM_NOTHING;
    else
        choice.move = std::fabs(view.goalBearing) > kFacingTolerance ? GM_TURN : GM_NOTHING;
    return choice;
}
