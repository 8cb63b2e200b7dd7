/*
 * Builds the skill objects once, answers which action the arbiter is running, and returns part of
 * the skills to their start state without rebuilding them.
 */
#include "Agent/Agent.h"

#include "AdvancedAction/Block.h"
#include "AdvancedAction/Clear.h"
#include "AdvancedAction/Decide.h"
#include "AdvancedAction/Dribble.h"
#include "AdvancedAction/GoToBall.h"
#include "AdvancedAction/GoToGoal.h"
#include "AdvancedAction/GoToKick.h"
#include "AdvancedAction/GoToPoint.h"
#include "AdvancedAction/Pass.h"
#include "BasicAction/Dive.h"
#include "BasicAction/FeedBack.h"
#include "BasicAction/Kick.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SeeBall.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"

// block, clear, dribble and pass are still null when this constructor ends, so nothing called from
// here may use them.
Agent::Agent() {
    kick = std::make_unique<Kick>();
    standUp = std::make_unique<StandUp>();
    reset = std::make_unique<Reset>();
    dive = std::make_unique<Dive>();
    turn = std::make_unique<Turn>();
    walk = std::make_unique<Walk>();
    seeBall = std::make_unique<SeeBall>();
    feedBack = std::make_unique<FeedBack>();
    goToBall = std::make_unique<GoToBall>();
    turnAroundBall = std::make_unique<TAB>();
    actions = std::make_unique<Actions>();
    decide = std::make_unique<Decide>();
    goToPoint = std::make_unique<GoToPoint>();
    goToKick = std::make_unique<GoToKick>();
    goToGoal = std::make_unique<GoToGoal>();
}

// Needs the full type of each skill to delete it, which is why the headers of skills not built
// here are included too.
Agent::~Agent() = default;

ActionType Agent::runningAction() const { return actions->getNowAction().actionType; }

void Agent::resetAllVars() {
    walk->resetVars();
    turn->resetVars();
    dive->resetVars();
    kick->resetVars();
    reset->resetVars();
    goToPoint->resetVars();
    goToKick->resetVars();
    goToGoal->resetVars();
    // GoToBall's state is set field by field here; GTBstate starts at 1, the others at 0.
    goToBall->GTBallState = 0;
    goToBall->state = 0;
    goToBall->st = 0;
    goToBall->GTBstate = 1;
}
