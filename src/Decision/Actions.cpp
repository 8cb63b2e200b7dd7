#include "Decision/Actions.h"

#include "Agent/Agent.h"
#include "BasicAction/Dive.h"
#include "BasicAction/Kick.h"
#include "BasicAction/Reset.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"

// Until the arbitration is built every request simply runs its skill for one cycle.

bool Actions::ChangeAction(Walk* walk) {
    NowAction.actionType = walk->type;
    switch (walk->type) {
    case AT_FORWALK:
        return preAction = walk->forWalk();
    case AT_BACKWALK:
        return preAction = walk->backWalk();
    case AT_SIDEWALK_LEFT:
    case AT_SIDEWALK_RIGHT:
        return preAction = walk->sideWalk();
    case AT_OMNIWALK:
        return preAction = walk->omniWalk();
    case AT_OMNIBACKWALK:
        return preAction = walk->omniBackWalk();
    case AT_OMNISIDEWALK:
        return preAction = walk->omniSideWalk();
    default:
        return preAction;
    }
}

bool Actions::ChangeAction(Turn* turn) {
    NowAction.actionType = turn->type;
    return preAction = turn->execute();
}

bool Actions::ChangeAction(TAB* tab) {
    NowAction.actionType = tab->type;
    return preAction = tab->execute();
}

bool Actions::ChangeAction(Kick* kick) {
    NowAction.actionType = kick->type;
    switch (kick->type) {
    case AT_UNSTABLE_KICK:
        return preAction = kick->unstable();
    case AT_UNSTABLE1_KICK:
        return preAction = kick->unstable1();
    case AT_KICK:
        return preAction = kick->execute(CLOSE_X, CLOSE_Y);
    default:
        return preAction;
    }
}

bool Actions::ChangeAction(Reset* reset) {
    NowAction.actionType = reset->type;
    reset->execute(1, 10, 5);
    return preAction = reset->init();
}

bool Actions::ChangeAction(Dive* dive) {
    NowAction.actionType = dive->type;
    return preAction = dive->execute();
}

bool Actions::ChangeAction(StandUp* standUp) {
    NowAction.actionType = standUp->type;
    switch (standUp->type) {
    case AT_STANDUP_FRONT:
        return preAction = standUp->init_front();
    case AT_STANDUP_BACK:
        return preAction = standUp->init_back();
    case AT_FLIP:
        return preAction = standUp->init_flip();
    default:
        return preAction;
    }
}

bool Actions::decideChangeAction() { return true; }

bool Actions::endStep() {
    agent->reset->execute(1, 10, 5);
    return agent->reset->init();
}

bool Actions::stopAction(Reset*) {
    agent->resetAllVars();
    agent->setAll(0, 50, 3);
    preAction = true;
    return true;
}

void Actions::resetVarsEndStep() {}

void Actions::action() {}
