#include <array>

#include "AdvancedAction/Block.h"
#include "AdvancedAction/Clear.h"
#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/GoToGoal.h"
#include "AdvancedAction/GoToPoint.h"
#include "AdvancedAction/Mark.h"
#include "Agent/AdvancedAgent.h"
#include "Command/Command.h"
#include "Decision/Decision.h"
#include "Decision/SupportSpots.h"
#include "Decision/TeamTalk.h"
#include "Utilities/Logger.h"
#include "WorldModel/FastIC.h"
#include "WorldModel/WorldModel.h"

// The field-player roles: each run predicts who reaches the ball first, agrees with what was heard
// from the team on whether this player goes for it, and then either acts as the ball's owner
// (goal run, clearing, blocking, marking) or walks to its support position.

namespace {

constexpr double kBallDecay = 0.06;   // factor on the ball's velocity per predicted cycle
constexpr int kGoalkeeperNumber = 1;  // left out of the half backs' and defenders' predictions

constexpr double kKickOffRelease = 0.9;  // m, ground distance: farther from the ball ends the kick-off
constexpr int kKickOffDribbler = 10;
constexpr double kOwnerRange = 6.0;  // m: the owner nearer to the ball than this plays it

// The own box: x below -11 m and |y| below 5 m.
constexpr float kBoxFrontX = -11.0f;   // m
constexpr float kBoxHalfWidth = 5.0f;  // m

// Walking to a support position: heading tolerance (degrees) and arrival distance (m).
constexpr double kSupportAngleError = 20.0;
constexpr double kGoalLineAngleError = 10.0;
constexpr double kSupportArrival = 0.5;
constexpr float kDefenceWalkAfter = 0.3f;  // s of game time: no defensive walk until after it
constexpr double kDefenceSlack = 0.8;      // m on the ground: a defender this near its spot stays

const Vector kOpponentGoal(15.0f, 0.0f, 0.0f);  // m

AdvancedAgent& agentOf() { return *Decision::advancedAgent; }

void countDownBlocks() {
    Block::blockCountDown -= 1;
    Block::doBlockCD -= 1;
}

// The team's prediction for one role run, the ball decaying as it rolls.
void predict(FastIC& ic, const Decision& d, bool withoutGoalkeepers) {
    ic.setTarget(d.ballPos, d.ballVel, kBallDecay);
    ic.setPlayers();
    if (withoutGoalkeepers)
        ic.erasePlayer(kGoalkeeperNumber);
    ic.calculate();
}

// Whether this player goes for the ball; a claimant says so in this cycle's message.
bool ownsBall(const FastIC& ic, int unum) {
    AdvancedAgent& agent = agentOf();
    teamtalk::Prediction p;
    p.teammateAlive = ic.fastestTeammateIsAlive;
    p.fastestUnum = ic.fastestTeammate.human->getPlayerNumber();
    p.fastestReach = ic.fastestTeammate.reachCycle;
    p.myReach = ic.mySelf.reachCycle;
    const teamtalk::Ownership ownership = teamtalk::agreeOwner(p, unum, teamtalk::heardClaim(*agent.WM));
    if (ownership.says) {
        teamtalk::MessageRoom room;
        agent.command->addSay(teamtalk::message(room, unum, p.fastestReach));
    }
    return ownership.owner;
}

bool opponentIsFastest(const FastIC& ic, bool ourSide) {
    const TeamSide opponents = ourSide ? SIDE_LEFT : SIDE_RIGHT;
    return ic.fastest.human->getTeamSide() == opponents && ic.fastestOpponentIsAlive;
}

void block() {
    Block& block = *agentOf().block;
    if (!block.realBlockExecute())
        block.extraBlockExecute();
}

// The attacker's and the half back's choice once the prediction is made.
void ownerOrSupport(Decision& d, const FastIC& ic, bool (Decision::*positioning)()) {
    if (!ownsBall(ic, d.unum)) {
        (d.*positioning)();
        return;
    }
    AdvancedAgent& agent = agentOf();
    if (d.selfPos.getDistanceTo(d.ballPos) < kOwnerRange)
        agent.goToGoal->execute();
    else if (opponentIsFastest(ic, d.ourSide))
        block();
    else if (!agent.mark->execute())
        (d.*positioning)();
}

bool ballInBox(const Vector& ball) {
    return ball.x < kBoxFrontX && -kBoxHalfWidth < ball.y && ball.y < kBoxHalfWidth;
}

}  // namespace

void Decision::attack() {
    FastIC ic(advancedAgent->WM.get());
    predict(ic, *this, false);
    if (selfPos.getDistanceOnGround(ballPos) > kKickOffRelease)
        KO = false;
    countDownBlocks();
    LogStream& log = logger["Agent"];
    log << "unum  : " << unum << std::endl;
    if (unum == kKickOffDribbler && KO) {
        advancedAgent->dribble->execute(kOpponentGoal);
        return;
    }
    log << "else nabayad bashe !!!!!!!!!!!" << std::endl;
    ownerOrSupport(*this, ic, &Decision::attackPositioning);
}

void Decision::halfBack() {
    FastIC ic(advancedAgent->WM.get());
    predict(ic, *this, true);
    countDownBlocks();
    ownerOrSupport(*this, ic, &Decision::halfBackPositioning);
}

void Decision::defence() {
    FastIC ic(advancedAgent->WM.get());
    predict(ic, *this, true);
    countDownBlocks();
    const bool inBox = ballInBox(ballPos);
    if (!ownsBall(ic, unum)) {
        if (inBox)
            protectGoal();
        else
            defencePositioning();
        return;
    }
    AdvancedAgent& agent = *advancedAgent;
    if (selfPos.getDistanceTo(ballPos) < kOwnerRange) {
        if (inBox)
            agent.clear->execute(ic.fastest.playerPos, ic.fastest.reachPoint);
        else
            agent.goToGoal->execute();
    } else if (opponentIsFastest(ic, ourSide)) {
        block();
    } else {
        // No positioning after a mark that did not act.
        agent.mark->execute();
    }
}

bool Decision::protectGoal() {
    WorldModel& wm = *advancedAgent->WM;
    const auto& own = wm.player[ourSide ? 1 : 0];
    std::array<Vector, WorldModel::teamSize> team;
    for (int i = 0; i < WorldModel::teamSize; ++i)
        team[i] = i + 1 == unum ? wm.mySelf->getGlobalPosition() : own[i].getCalculatedPosition();
    const Vector spot = support::goalLineSpot(unum, ballPos, selfPos.y, team);
    advancedAgent->goToPoint->gtpDecide(spot, kOpponentGoal, kGoalLineAngleError, kSupportArrival);
    return true;
}

bool Decision::defencePositioning() {
    const Vector spot = support::defenceSpot(unum, ballPos, selfPos.y);
    if (advancedAgent->WM->gameTime > kDefenceWalkAfter && selfPos.getDistanceOnGround(spot) > kDefenceSlack)
        advancedAgent->goToPoint->gtpDecide(spot, ballPos, kSupportAngleError, kSupportArrival);
    return true;
}

bool Decision::attackPositioning() {
    const Vector spot = support::attackSpot(unum, ballPos);
    if (spot.getDistanceTo(ballPos) < selfPos.getDistanceTo(ballPos))
        advancedAgent->goToPoint->gtpDecide(spot, ballPos, kSupportAngleError, kSupportArrival);
    return true;
}

bool Decision::halfBackPositioning() {
    const Vector spot = support::halfBackSpot(unum, ballPos);
    if (spot.getDistanceTo(ballPos) < selfPos.getDistanceTo(ballPos))
        advancedAgent->goToPoint->gtpDecide(spot, ballPos, kSupportAngleError, kSupportArrival);
    return true;
}
