#include "AdvancedAction/GoToKick.h"

#include <cmath>

#include "AdvancedAction/GoToPoint.h"
#include "Agent/Agent.h"
#include "BasicAction/Kick.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/Reset.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double behindBallAngleError = 5.0;  // degrees: facing the target from behind the ball
constexpr double behindBallDistance = 0.2;    // m
constexpr double creepReach = 0.19;           // m of the ball's distance ahead left at the kick
// m: the kicking foot stands this far beside the torso's centre, and the ball is to lie ahead of it.
constexpr double kickingFootSide = 0.06;
// m: a ball farther beside the heading lies beyond either foot (0.055 m out, 0.04 m half its width,
// the ball's radius 0.042 m).
constexpr double footReach = 0.14;
constexpr float creepSpeed = 0.2f;
constexpr double creepWalkError = 5.0;  // degrees
constexpr double kickReach = 1.0;       // m: a ball farther off on the ground is approached again
constexpr double creepBehind = 90.0;    // degrees: a ball farther off the heading lies behind
// m: the creep side-steps while the ball lies farther than this from its place beside the foot.
constexpr double footPlaceTolerance = 0.02;
constexpr float creepSideGain = 0.5f;  // of the sideways gait's step, positive to the left
// degrees: the creep's turn on the spot faces the target within this.
constexpr double creepTurnError = 5.0;

}  // namespace

bool GoToKick::leftOfLine(const Vector& ball, const Vector& v, const Vector& me) {
    const double cross = (static_cast<double>(v.x) - ball.x) * (static_cast<double>(me.y) - ball.y) -
                         (static_cast<double>(v.y) - ball.y) * (static_cast<double>(me.x) - ball.x);
    return !(cross < 0);
}

Vector GoToKick::kickingSpot(const Vector& ball, const Vector& v, bool left) {
    const double dx = static_cast<double>(v.x) - ball.x;
    const double dy = static_cast<double>(v.y) - ball.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0))
        return ball;
    const double side = (left ? 1.0 : -1.0) * kickingFootSide / length;
    return Vector(static_cast<float>(ball.x - dy * side), static_cast<float>(ball.y + dx * side), ball.z);
}

bool GoToKick::outOfReach(double a, double d) {
    const double side = std::fabs(Degree::sin(static_cast<float>(a)) * d);
    return d > kickReach || std::fabs(a) > creepBehind || side > footReach;
}

double GoToKick::ballLeft(double a, double d) { return Degree::sin(static_cast<float>(a)) * d; }

double GoToKick::footPlaceOffset(double a, double d, bool rightFoot) {
    return ballLeft(a, d) - (rightFoot ? -kickingFootSide : kickingFootSide);
}

bool GoToKick::creepDone(double a, double d) {
    // The ball's distance along the heading.
    return std::fabs(Degree::cos(static_cast<float>(std::fabs(a))) * d) <= creepReach;
}

void GoToKick::startOver() {
    GTKstate = 1;
    spotChosen = false;
    creepFootChosen = false;
    creepTurning = false;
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
    const double targetBearing = Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(v)));

    switch (GTKstate) {
    case 1: {
        // The side of the ball's line to the target is chosen as the approach begins, where the
        // robot stands: the spot on the far side would have it walk through the ball.
        if (!spotChosen) {
            spotLeft = leftOfLine(ball, v, me);
            spotChosen = true;
        }
        const Vector spot = kickingSpot(ball, v, spotLeft);
        // Arrived only within its distance of the spot, not a metre short as after a fast walk: the
        // turn around a spot that far off leaves the ball beside the feet. Once the robot faces the
        // spot the arrival holds through the turn around it.
        if (agent->goToPoint->st == 0)
            GoToPoint::b = me.getDistanceOnGround(spot) <= behindBallDistance;
        if (agent->goToPoint->zelvat(spot, v, behindBallAngleError, behindBallDistance)) {
            agent->walk->_omniWalk->resetVars();
            GTKstate = 2;
        }
        return false;
    }
    case 2:
        if (actions.ChangeAction(agent->reset->execute(0, 10, 5)))
            GTKstate = 30;
        return false;
    case 30:
        // Creeping towards the target brings neither a ball behind, nor one far off, nor one
        // beside the feet within reach.
        if (outOfReach(a, d)) {
            startOver();
            return false;
        }
        if (creepTurning || std::fabs(targetBearing) > creepHeadingError) {
            creepTurning = !actions.ChangeAction(agent->turn->execute(v, creepTurnError, 0));
            return false;
        }
        if (!creepFootChosen) {
            creepRightFoot = ballLeft(a, d) < 0 || (!(ballLeft(a, d) > 0) && spotLeft);
            creepFootChosen = true;
        }
        if (const double off = footPlaceOffset(a, d, creepRightFoot); std::fabs(off) > footPlaceTolerance) {
            actions.ChangeAction(agent->walk->sideWalk(off > 0 ? creepSideGain : -creepSideGain));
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
        // Once the kick runs it ends as it began, whatever the ball does: the ball it kicked is
        // more than a metre off before its closing stages have set the foot down.
        if (ad && d > kickReach) {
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
            // The sighting, the head down and the stance held, tells where the ball lies better
            // than the walk's belief did: a ball not in its place before the chosen foot is
            // brought there first.
            if (std::fabs(footPlaceOffset(a, d, agent->kick->side)) > footPlaceTolerance ||
                !creepDone(a, d) || std::fabs(targetBearing) > creepHeadingError) {
                creepRightFoot = agent->kick->side;
                GTKstate = 30;
                return false;
            }
            ad = false;
            side = agent->kick->side;
        }
        if (actions.ChangeAction(agent->kick->unstable(side))) {
            ad = true;
            GTKstate = 1;
            spotChosen = false;
            creepFootChosen = false;
            creepTurning = false;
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
    spotChosen = false;
    creepFootChosen = false;
    creepTurning = false;
    ad = true;
}
