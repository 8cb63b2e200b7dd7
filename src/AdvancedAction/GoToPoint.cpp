/*
 * Offers three ways to a point, each called once per cycle: gtpDecide passes the work to
 * agent->decide, zelvat walks up and then circles the point, and execute is a plain turn and walk.
 * The first two raise a flag for each other, so that changing between them brings a stance reset
 * through handOver. The last two share statezelvat, but zelvat works it out afresh on each call
 * while execute also reads the value left from before.
 */
#include "AdvancedAction/GoToPoint.h"

#include <cmath>

#include "AdvancedAction/Decide.h"
#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Mathematics/Degree.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double facingBand = 20;   // degrees: a point farther off the heading is turned to first
constexpr double slowWalkBand = 1;  // m beyond the arrival distance in which the walk is slow
constexpr float fastSpeed = 1.0f, slowSpeed = 0.3f;
constexpr double approachWalkError = 5;   // degrees
constexpr double approachTurnError = 10;  // degrees, the turn towards the point
constexpr double arrivedTurnError = 7;    // degrees, facing the point once arrived
constexpr double keeperWalkError = 10;    // degrees

}  // namespace

GoToPoint::GoToPoint() { resetVars(); }

// Arrival is tested before the bearing, so a point within reach never causes a turn towards it.
// With distEr 0.2 and a bearing of 0, 1.3 m gives the fast walk (2) and 1.1 m the slow one (4); at
// 30 degrees both give 1.
std::int32_t GoToPoint::approachState(double d, double a, double distEr) {
    if (d <= distEr)
        return 3;
    if (std::fabs(a) > facingBand)
        return 1;
    return d - distEr < slowWalkBand ? 4 : 2;
}

// The flag stays up until the reset reports done, so the reset is asked for again in each cycle;
// the caller still goes on to its own step in the same cycle.
void GoToPoint::handOver(bool& flag) {
    if (flag && agent->actions->ChangeAction(agent->reset->execute(1, 10, 5)))
        flag = false;
}

bool GoToPoint::gtpDecide(Vector posToGo, Vector posToRot, double angEr, double disEr) {
    tashkor = true;
    handOver(rokhsat);
    if (stateGtpDecide == 1)
        return agent->decide->find(posToGo, posToRot, static_cast<int>(angEr), disEr);
    return false;
}

bool GoToPoint::zelvat(Vector pos_toGo, Vector pos, double angleEr, double distEr) {
    rokhsat = true;
    handOver(tashkor);
    WorldModel& wm = *agent->WM;
    Actions& actions = *agent->actions;
    const double d = wm.getAgentPosition().getDistanceOnGround(pos_toGo);
    const double a = Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(pos_toGo)));

    statezelvat = approachState(d, a, distEr);
    // Once b is set, the slow-walk zone counts as arrived too: with distEr 0.2, a distance of 1.1
    // m gives 3 whatever approachState chose.
    if (b && d - distEr <= slowWalkBand)
        statezelvat = 3;

    switch (statezelvat) {
    case 1:
        actions.ChangeAction(agent->turn->execute(pos_toGo, approachTurnError, 0.0));
        return false;
    case 2:
        b = true;
        actions.ChangeAction(agent->walk->omniWalk(pos_toGo, fastSpeed, approachWalkError, 0));
        st = 0;
        return false;
    case 4:
        actions.ChangeAction(agent->walk->omniWalk(pos_toGo, slowSpeed, approachWalkError, 0));
        actions.endStepIsRequired = false;
        st = 0;
        return false;
    default:  // 3
        // The agent must face the point before it circles it. Both walks put st back to 0, so this
        // turn is repeated after any further walking.
        if (st == 0) {
            if (actions.ChangeAction(agent->turn->execute(pos_toGo, arrivedTurnError, 0.0)))
                st = 1;
            return false;
        }
        return actions.ChangeAction(agent->turnAroundBall->execute(pos, angleEr));
    }
}

bool GoToPoint::execute(Vector pos_toGo, float distEr) {
    WorldModel& wm = *agent->WM;
    Actions& actions = *agent->actions;
    const double d = wm.getAgentPosition().getDistanceOnGround(pos_toGo);
    const double a = Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(pos_toGo)));

    const auto turnTowards = [&] {
        statezelvat = 1;
        s = actions.ChangeAction(agent->turn->execute(pos_toGo, keeperWalkError, 0.0));
        return false;
    };
    const auto walkTo = [&] {
        statezelvat = 2;
        actions.ChangeAction(agent->walk->omniWalk(pos_toGo, fastSpeed, keeperWalkError, 0));
        return false;
    };

    if (d <= distEr) {
        statezelvat = 4;
        return actions.endStep();
    }
    if (std::fabs(a) > facingBand)
        return turnTowards();
    // A turn, once begun, runs until it reports done and does not stop at the 20 degree band.
    // Starting at 35 degrees and now at 15, s is still false and state 1 below keeps turning,
    // which avoids flipping between turn and walk at the band's edge.
    if (s)
        return walkTo();
    // The last turn has not finished: go on as before.
    switch (statezelvat) {
    case 2:
        return walkTo();
    case 4:
        return actions.endStep();
    case 1:
        return turnTowards();
    default:
        return false;
    }
}

// Raising both flags makes the next call of either gtpDecide or zelvat begin with a stance reset.
// The static b and s are left as they are.
void GoToPoint::resetVars() {
    state = gtpo = GTBstate = 1;
    gtbstate = 0;
    statezelvat = 1;
    stateGtpDecide = 1;
    firstTime = true;
    vasatWalk = false;
    sp = 1.0;
    cyl = 0;
    endStep = false;
    st = 0;
    rokhsat = true;
    tashkor = true;
}
