/*
 * Chooses between a pass to a teammate and a ball played ahead to the agent itself. With goAfter
 * at 0, execute() runs the FastIC prediction once per teammate other than the goalkeeper, collects
 * in passModels the passes that a teammate would win, and kicks towards the one of highest value.
 * Without one it predicts the self-pass and hands over to selfPassExecute(), which sets and clears
 * goAfter. That flag is shared by all Pass objects and carries the self-pass from one call to the
 * next.
 */
#include "AdvancedAction/Pass.h"

#include "AdvancedAction/GoToBall.h"
#include "AdvancedAction/GoToKick.h"
#include "Agent/Agent.h"
#include "Utilities/Config.h"
#include "WorldModel/FastIC.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kBallDecay = 0.06;   // the prediction's factor on the ball's velocity per step
constexpr double kPassStep = 2.0;     // m the ball is taken to travel in the prediction's first step
constexpr double kNoValue = -9999.0;  // below any pass's value
constexpr int kGoalkeeper = 1;
const Vector kOpponentGoal(15.0f, 0.0f, 0.0f);  // m
// Following the self-pass: behind the ball facing the goal, degrees and m.
constexpr float kFollowError = 15.0f;
constexpr float kFollowDistance = 0.5f;

}  // namespace

// Members are initialised in the order of their declaration, so length is ready when value takes
// it. A pass of 3 m from x = 2 to x = 5 has the value 3, the way back -3; equal x counts as
// forward.
Way::Way(Vector mabda, Vector maghsad, Vector reach, double cycle, int maghsadNum)
    : length(mabda.getDistanceTo(maghsad)), maghsadNumber(maghsadNum), maghsadPos(maghsad), mabdaPos(mabda),
      reachCycle(static_cast<int>(cycle)), reachPoint(reach), value(maghsad.x >= mabda.x ? length : -length) {
}

Way& Way::operator=(const Way& other) {
    mabdaPos = other.mabdaPos;
    maghsadPos = other.maghsadPos;
    reachPoint = other.reachPoint;
    reachCycle = other.reachCycle;
    maghsadNumber = other.maghsadNumber;
    length = mabdaPos.getDistanceTo(maghsadPos);
    value = other.value;
    return *this;
}

Pass::Pass() { passModels.reserve(WorldModel::teamSize); }

void Pass::inIt() {
    const WorldModel& wm = *agent->WM;
    selfPos = wm.mySelf->getGlobalPosition();
    ballPos = wm.ball->getGlobalPosition();
    unum = config["Agent"]["Public"]["UniformNumber"].asInt();
    ourSide = wm.mySelf->getTeamSide() != SIDE_LEFT;
}

void Pass::resetVars() {}

bool Pass::execute() {
    inIt();
    WorldModel& wm = *agent->WM;
    FastIC fc(&wm);
    // While a kicked self-pass is being followed no teammate is considered, so the search below
    // cannot interrupt it.
    if (goAfter != 0)
        return selfPassExecute();

    const TeamSide ours = ourSide ? SIDE_RIGHT : SIDE_LEFT;
    // The fastest player is a teammate, on the field: the pass is received.
    const auto received = [&] {
        // Uniform numbers occur in both teams: an opponent with the number of the fastest teammate
        // passes the first test and is ruled out by its side.
        const Player& fastest = *fc.fastest.human;
        return fastest.getPlayerNumber() == fc.fastestTeammate.human->getPlayerNumber() &&
               fastest.getTeamSide() == ours && !fc.isOut;
    };
    passModels.clear();
    for (const Player& mate : wm.player[ourSide ? 1 : 0]) {
        const int n = mate.getPlayerNumber();
        if (n == kGoalkeeper || n == unum)
            continue;
        const Vector target = mate.getCalculatedPosition();
        Vector kick = target - selfPos;
        // Only the direction to the target is kept; near or far, each teammate is tried with the
        // same first step.
        kick.setLength(kPassStep);
        fc.refresh();
        fc.setTarget(selfPos, kick, kBallDecay);
        fc.setPlayers();
        // The agent stands where the predicted ball starts. It has to be out of the search here,
        // whereas the self-pass below needs it in.
        fc.erasePlayer(unum);
        fc.calculate();
        // The winner may be another teammate than mate: the target stays mate's position, but the
        // receiver's number, cycle and reach point are the winner's.
        if (received())
            passModels.emplace_back(selfPos, target, fc.fastest.reachPoint, fc.fastest.reachCycle,
                                    fc.fastest.human->getPlayerNumber());
    }
    if (!passModels.empty()) {
        const Way* best = nullptr;
        double bestValue = kNoValue;
        // Of the values 3, 5 and -2 the 5 wins; of -2 and -6 it is -2, the shorter pass back. On
        // equal values the earlier candidate stays.
        for (const Way& way : passModels)
            if (way.value > bestValue) {
                bestValue = way.value;
                best = &way;
            }
        if (best != nullptr) {
            // The result of the approach is not looked at and goAfter stays 0, so the next call
            // chooses the pass anew.
            agent->goToKick->execute(best->maghsadPos);
            return true;
        }
    }

    // No pass: the ball ahead to the agent itself.
    Vector kick = kOpponentGoal - selfPos;
    kick.setLength(kPassStep);
    fc.refresh();
    fc.setTarget(selfPos, kick, kBallDecay);
    fc.setPlayers();
    fc.calculate();
    const Player& fastest = *fc.fastest.human;
    // A ball predicted to end in the goal is played whoever the fastest player is.
    if ((fastest.getPlayerNumber() == unum && fastest.getTeamSide() == ours && !fc.isOut) || fc.isInGoal) {
        selfWay = Way(selfPos, kOpponentGoal, fc.fastest.reachPoint, fc.fastest.reachCycle,
                      fastest.getPlayerNumber());
        return selfPassExecute();
    }
    return false;
}

// Needs selfWay filled while goAfter is 0. Until the kick reports success goAfter stays 0, so
// execute() searches for a teammate again in the next cycle and may still pass instead. Following
// starts one call after the kick and ends when goToBall reports arrival.
bool Pass::selfPassExecute() {
    if (goAfter == 0) {
        if (agent->goToKick->execute(selfWay.maghsadPos))
            goAfter = 1.0;
    } else if (agent->goToBall->common(kOpponentGoal, kFollowError, kFollowDistance)) {
        goAfter = 0.0;
    }
    return true;
}
