/*
 * Runs one cycle of bringing the ball to the goal as a small state machine. The approach of
 * GoToPoint lines the agent up behind the ball, a finished stance reset then leads on to
 * dribbling, and a ball more than 1.5 m away sends any state back to the approach.
 */
#include "AdvancedAction/GoToGoal.h"

#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/GoToPoint.h"
#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "Decision/Actions.h"
#include "WorldModel/WorldModel.h"

namespace {

const Vector goalCentre(15.0f, 0.0f, 0.0f);   // m, the opponents' goal
constexpr float ballSeenSeconds = 0.8f;       // s: a ball seen longer ago counts as lost
constexpr double atGoalDistance = 0.2;        // m
constexpr double nearBallDistance = 1.5;      // m: farther from the ball, approach it again
constexpr double behindBallAngleError = 5.0;  // degrees
constexpr double behindBallDistance = 1.2;    // m

}  // namespace

bool GoToGoal::execute() {
    WorldModel& wm = *agent->WM;
    const Vector me = wm.getAgentPosition();
    Vector ballPos = wm.ball->getGlobalPosition();
    const double dist = me.getDistanceOnGround(ballPos);
    const double distToPos = me.getDistanceOnGround(goalCentre);
    // The distance was taken before this, so a lost ball changes only the approach's target: it
    // becomes the agent's own place, 0 m away, which the approach counts as arrived.
    if (wm.gameTime - wm.ball->getLastTimeSeen() > ballSeenSeconds)
        ballPos = me;
    if (distToPos < atGoalDistance)
        return true;

    // The approach stops at 1.2 m, which leaves 0.3 m of play before this restarts it.
    if (dist > nearBallDistance) {
        state = 0;
    } else {
        switch (state) {
        case 1:
            if (agent->actions->ChangeAction(agent->reset->execute(1, 10, 5)))
                state = 3;
            return false;
        case 3:
            agent->dribble->dribble(goalCentre, 0.0);
            return false;
        case 0:
            break;
        default:
            return false;
        }
    }
    if (agent->goToPoint->zelvat(ballPos, goalCentre, behindBallAngleError, behindBallDistance))
        state = 1;
    return false;
}

void GoToGoal::resetVars() { GTGstate = 1; }
