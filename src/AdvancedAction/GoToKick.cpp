#include "AdvancedAction/GoToKick.h"

#include <cmath>

#include "AdvancedAction/GoToPoint.h"
#include "Agent/Agent.h"
#include "BasicAction/Kick.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/Reset.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double behindBallAngleError = 5.0;  // degrees: facing the target from behind the ball
constexpr double behindBallDistance = 0.2;    // m
constexpr double creepReach = 0.1;            // m of the ball's distance ahead left at the kick
constexpr float creepSpeed = 0.2f;
constexpr double creepWalkError = 5.0;  // degrees
constexpr double kickReach = 1.0;       // m: a ball farther off on the ground is approached again
constexpr double creepBehind = 90.0;    // degrees: a ball farther off the heading lies behind

}  // namespace

bool GoToKick::creepDone(double a, double d) {
    // The ball's distance along the heading.
    return std::fabs(Degree::cos(static_cast<float>(std::fabs(a))) * d) <= creepReach;
}

void GoToKick::startOver() {
    GTKstate = 1;
    // Left as they are, the approach's arrival a metre short of the point once it has walked fast,
    // and its turn around the point already made, would let it arrive at once next to a ball it
    // has lost, and the creep or the kick start over again without a step.
    GoToPoint::b = false;
    agent->goToPoint->st = 0;
}

bool GoToKick::execute(Vector v) {
    WorldModel& wm = *agent->WM;
    Actions& actions = *agent->actions;
    const Vector ball = wm.ball->getGlobalPosition();
    const Vector me = wm.getAgentPosition();
    const double a = Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(ball)));
    const double d = me.getDistanceOnGround(ball);

    switch (GTKstate) {
    case 1:
        if (agent->goToPoint->zelvat(ball, v, behindBallAngleError, behindBallDistance)) {
            agent->walk->_omniWalk->resetVars();
            GTKstate = 2;
        }
        return false;
    case 2:
        if (actions.ChangeAction(agent->reset->execute(0, 10, 5)))
            GTKstate = 30;
        return false;
    case 30:
        // Creeping towards the target brings neither a ball behind nor one far off within reach.
        if (d > kickReach || std::fabs(a) > creepBehind) {
            startOver();
            return false;
        }
        if (!creepDone(a, d)) {
            actions.ChangeAction(agent->walk->omniWalk(v, creepSpeed, creepWalkError, 0));
            actions.endStepIsRequired = false;
            return false;
        }
        GTKstate = 3;
        return false;
    case 3:
        actions.endStepIsRequired = false;
        if (d > kickReach) {
            startOver();
            return false;
        }
        if (ad) {
            // The foot from a fresh sighting of the ball at the feet, which the head looks down
            // at first; the stance holds meanwhile (it lets a step under way end first).
            if (!agent->kick->footFromSighting()) {
                actions.ChangeAction(agent->reset->execute(0, 10, 5));
                return false;
            }
            ad = false;
            side = agent->kick->side;
        }
        if (actions.ChangeAction(agent->kick->unstable(side))) {
            ad = true;
            GTKstate = 1;
            return true;
        }
        return false;
    default:
        return false;
    }
}

bool GoToKick::gtkomni(Vector, double) { return false; }

void GoToKick::resetVars() {
    GTKstate = 1;
    ad = true;
}
