#include <cstdint>

#include "AdvancedAction/GoToPoint.h"
#include "Agent/AdvancedAgent.h"
#include "BasicAction/Dive.h"
#include "BasicAction/Turn.h"
#include "Decision/Actions.h"
#include "Decision/Decision.h"
#include "Decision/GoalieMove.h"
#include "Mathematics/Degree.h"
#include "Utilities/Logger.h"
#include "WorldModel/FastIC.h"
#include "WorldModel/WorldModel.h"

// Goalkeeping: the prediction of where the ball is reached, the dive with its latches, the walk to
// a slow ball near the goal line, the turn to face the field, and the goalkeeper's get-up.

namespace {

constexpr double kBallDecay = 0.06;        // the prediction's factor on the ball's velocity per step
constexpr float kInterceptArrival = 0.1f;  // m: the walk to the reach point ends this close
constexpr double kTurnTolerance = 10.0;    // degrees
constexpr double kTurnOffset = 0.0;        // degrees
constexpr bool kRotateSide = true;
// A ball whose velocity on the ground stays below this is at rest (m per sighting, as the world
// model gives it). A ball lying 0.6 m in front of a standing goalkeeper shows up to about 0.16 with
// the noise of its own seen position and of the goalkeeper's (the keeper drill).
constexpr double kRestingBallSpeed = 0.25;

const Vector kOpponentGoal(15.0f, 0.0f, 0.0f);  // m

LogStream& agentLog() { return logger["Agent"]; }

}  // namespace

void Decision::goalie() {
    if (!doPreProcess())
        chaseBall();
}

bool Decision::doPreProcess() {
    AdvancedAgent& agent = *advancedAgent;
    WorldModel& wm = *agent.WM;
    const Vector me = wm.mySelf->getGlobalPosition();
    FastIC fc(&wm);
    fc.setTarget(ballPos, ballVel, kBallDecay);
    fc.setPlayers();
    fc.amIGoalie = true;
    fc.calculate();
    if (!fc.isAlive && !anyThingToDoZero && !anyThingToDoOne)
        return false;

    const Vector reach = fc.fastest.reachPoint;
    const float ballX = wm.ball->getGlobalPosition().x;
    GoalieView view;
    view.alive = fc.isAlive;
    view.inGoal = fc.isInGoal;
    view.ballX = ballX;
    view.ballMoves = ballVel.getLengthOnGround() >= kRestingBallSpeed;
    view.reachPoint = reach;
    view.reachCycle = fc.fastest.reachCycle;
    view.selfY = me.y;
    view.centreLatch = anyThingToDoZero;
    view.sideLatch = anyThingToDoOne;
    view.ballVelX = ballVel.x;
    view.fallen = wm.isFall();
    view.goalBearing = Degree::normalizeAngle(static_cast<float>(wm.getAngleTo(kOpponentGoal)));
    view.lastSide = agent.dive->Side;
    view.lastFreezeCycle = freezeCycle;
    const GoalieChoice choice = chooseGoalieMove(view);

    LogStream& log = agentLog();
    if (choice.diveBranch) {
        log << "GOALIE :: " << '\n';
        log << "isingoal = " << (fc.isInGoal ? 1 : 0) << "  getX ball : " << ballX << '\n';
    }
    switch (choice.move) {
    case GM_HOLD:
        return true;
    case GM_CENTRE_DIVE:
        dive(choice, anyThingToDoZero);
        return true;
    case GM_SIDE_DIVE:
        dive(choice, anyThingToDoOne);
        return true;
    default:
        break;
    }

    log << "dive nakard!!!" << '\n';
    log << "isingoal : " << (fc.isInGoal ? 1 : 0) << '\n';
    log << " fc.fastest.reachCycle : " << fc.fastest.reachCycle << '\n';
    log << "  ballVel : " << ballVel << '\n';
    log << "  point.getX() : " << reach.x << '\n';
    switch (choice.move) {
    case GM_WALK:
        agent.goToPoint->execute(reach, kInterceptArrival);
        return true;
    case GM_TURN:
        agent.actions->ChangeAction(agent.turn->execute(kOpponentGoal, kTurnTolerance, kTurnOffset));
        return true;
    default:
        return false;
    }
}

void Decision::dive(const GoalieChoice& choice, bool& latch) {
    AdvancedAgent& agent = *advancedAgent;
    freezeCycle = choice.freezeCycle;
    agentLog() << "dive @@@@@@@" << '\n';
    agent.actions->ChangeAction(agent.dive->execute(choice.side, freezeCycle, kRotateSide));
    diveFreeze = true;
    latch = true;
    if (agent.dive->getFinish()) {
        latch = false;
        diveFreeze = false;
    }
}

bool Decision::chaseBall() {
    WorldModel& wm = *advancedAgent->WM;
    const bool standing = !wm.isFall() && checkstandup && wm.fall == FALL_NONE;
    const PlayMode mode = wm.getPlayMode();
    if (!standing && mode != PM_GOAL_LEFT && mode != PM_GOAL_RIGHT)
        checkstandupGoalie = standUpGoalie();
    return false;
}

bool Decision::standUpGoalie() {
    advancedAgent->resetAllVars();
    return getUpSequence(standstateGoalie, checkstandupGoalie);
}
