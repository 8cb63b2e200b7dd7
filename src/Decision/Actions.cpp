#include "Decision/Actions.h"

#include <cmath>

#include "AdvancedAction/Decide.h"
#include "Agent/Agent.h"
#include "BasicAction/BackWalk.h"
#include "BasicAction/Dive.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/Kick.h"
#include "BasicAction/OmniBackWalk.h"
#include "BasicAction/OmniSideWalk.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SideWalk.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"

namespace {

// The forward-walk stance of the end step and of every stance-reset request: stance mode 1, gain
// of hip yaw-pitch and ankle roll, gain of the other joints (percent).
constexpr int kWalkStance = 1;
constexpr int kStanceHipAnkleGain = 10;
constexpr int kStanceGain = 5;

// What stopAction drives every joint to: 0 degrees, gain 50 percent, tolerance 3 degrees.
constexpr float kStopAngle = 0;
constexpr float kStopGain = 50;
constexpr float kStopTolerance = 3;

constexpr std::int32_t kEndStepDone = 1000;  // `state` after a completed end step

// The tolerance the walk keeps while it slows: wider than any bearing, so that it takes no turning
// step, whatever the target's bearing does as the robot walks past it.
constexpr double kNeverTurns = 360;  // degrees
// The ramp moves by tenths in double towards a float speed, so it may stop a few billionths
// above the stopping speed (from 0.3f a tenth down lies 9e-9 above 0.2f): within this it is down.
constexpr double kRampRounding = 1e-6;

// The first ten doubles of a steering gait: the turn profile, the torso offsets and the first
// three swing entries. The end step clears them so that no turn is left in the next stance.
template <typename SteeringGait>
void clearSteering(SteeringGait& gait) {
    gait.RotZ.fill(0);
    gait.Xtorso = 0;
    gait.Ytorso = 0;
    gait.Ztorso = 0;
    for (int i = 0; i < 3; ++i)
        gait.Xankle[i] = 0;
}

void resetGaits(Walk& walk) {
    walk._omniWalk->resetVars();
    walk._omniSideWalk->resetVars();
    walk._omniBackWalk->resetVars();
    walk._sideWalk->resetVars();
    walk._backWalk->resetVars();
    walk._forWalk->resetVars();
}

}  // namespace

Actions::Actions() = default;

bool Actions::ChangeAction(Walk* walk) {
    const ActionType type = walk->type;
    resetVarsEndStep();
    dchange = true;
    const bool changes = type != NowAction.actionType;
    if (preAction) {
        if (endStepIsRequired && changes) {
            dchange = false;
            endStep();
            return false;
        }
    } else if (changes) {
        dchange = false;
        preAction = decideChangeAction();
        return dchange ? preAction : false;
    }
    if (checkEnd) {
        dchange = false;
        endStep();
        return false;
    }
    if (changes) {
        resetGaits(*walk);
        walk->resetVars();
    }
    at = type;
    NowAction.actionType = type;
    switch (type) {
    case AT_FORWALK:
        endStepIsRequired = true;
        preAction = walk->forWalk();
        break;
    case AT_BACKWALK:
        endStepIsRequired = true;
        preAction = walk->backWalk();
        break;
    case AT_SIDEWALK_RIGHT:
    case AT_SIDEWALK_LEFT:
        preAction = walk->sideWalk();
        break;
    case AT_OMNIWALK:
        endStepIsRequired = true;
        preAction = walk->omniWalk();
        if (preAction)
            at = AT_NONE;
        break;
    case AT_OMNIBACKWALK:
        endStepIsRequired = true;
        preAction = walk->omniBackWalk();
        if (preAction)
            at = AT_NONE;
        break;
    case AT_OMNISIDEWALK:
        preAction = walk->omniSideWalk();
        if (preAction)
            at = AT_NONE;
        break;
    default:
        break;
    }
    return preAction;
}

bool Actions::ChangeAction(Turn* turn) {
    const ActionType type = turn->type;
    dchange = true;
    if (!preAction && type != NowAction.actionType) {
        dchange = false;
        preAction = decideChangeAction();
        return dchange ? preAction : false;
    }
    if (endStepIsRequired || checkEnd) {
        dchange = false;
        endStep();
        return false;
    }
    if (type != NowAction.actionType) {
        // The turn starts from its first step, towards the command its setter has just stored:
        // the reset would put back the start target and the latch that reports the turn done.
        const Vector target = turn->v;
        const double tolerance = turn->error;
        const double offset = turn->finalAngle;
        turn->resetVars();
        turn->v = target;
        turn->error = tolerance;
        turn->finalAngle = offset;
        turn->ak = 0;
    }
    at = type;
    NowAction.actionType = type;
    dchange = true;
    preAction = turn->execute();
    return preAction;
}

bool Actions::ChangeAction(TAB* tab) {
    const ActionType type = tab->type;
    dchange = true;
    if (!preAction && type != NowAction.actionType) {
        preAction = decideChangeAction();
        dchange = false;
        return false;
    }
    if (endStepIsRequired || checkEnd) {
        dchange = false;
        endStep();
        return false;
    }
    at = type;
    NowAction.actionType = type;
    if (type == AT_TURN_AROUND_BALL)
        preAction = tab->execute();
    return preAction;
}

bool Actions::ChangeAction(Kick* kick) {
    const ActionType type = kick->type;
    dchange = true;
    if (!preAction && type != NowAction.actionType) {
        preAction = decideChangeAction();
        dchange = false;
        return false;
    }
    if (endStepIsRequired || checkEnd) {
        dchange = false;
        endStep();
        return false;
    }
    if (type != NowAction.actionType) {
        // The kick starts from its first stage with the foot its setter has just chosen.
        const bool foot = kick->side;
        kick->resetVars();
        kick->side = foot;
    }
    at = type;
    NowAction.actionType = type;
    switch (type) {
    case AT_UNSTABLE_KICK:
        preAction = kick->unstable();
        break;
    case AT_UNSTABLE1_KICK:
        preAction = kick->unstable1();
        break;
    case AT_KICK:
        preAction = kick->execute(CLOSE_X, CLOSE_Y);
        break;
    default:
        break;
    }
    return preAction;
}

bool Actions::ChangeAction(Reset* reset) {
    const ActionType type = reset->type;
    if (!preAction && type != NowAction.actionType) {
        preAction = decideChangeAction();
        return preAction;
    }
    if (endStepIsRequired || checkEnd) {
        endStep();
        return preAction;
    }
    if (type != NowAction.actionType)
        reset->resetVars();
    at = type;
    NowAction.actionType = type;
    // Whatever stance the caller asked for, the arbiter's stance is the forward-walk one.
    reset->execute(kWalkStance, kStanceHipAnkleGain, kStanceGain);
    preAction = reset->init();
    return preAction;
}

bool Actions::ChangeAction(Dive* dive) {
    const ActionType type = dive->type;
    if (!preAction && type != NowAction.actionType) {
        preAction = decideChangeAction();
        return preAction;
    }
    if (endStepIsRequired || checkEnd) {
        endStep();
        return preAction;
    }
    if (type != NowAction.actionType)
        dive->resetVars();
    at = type;
    NowAction.actionType = type;
    preAction = dive->execute();
    return preAction;
}

bool Actions::ChangeAction(StandUp* standUp) {
    const ActionType type = standUp->type;
    checkEnd = false;
    endStepIsRequired = false;
    if (type != NowAction.actionType)
        standUp->resetVars(AT_ALL);
    at = type;
    NowAction.actionType = type;
    switch (type) {
    case AT_STANDUP_FRONT:
        preAction = standUp->init_front();
        break;
    case AT_STANDUP_BACK:
        preAction = standUp->init_back();
        break;
    case AT_FLIP:
        preAction = standUp->init_flip();
        break;
    default:
        break;
    }
    // Every get-up cycle: no walk, turn or walk plan survives a fall.
    resetGaits(*agent->walk);
    agent->turn->resetVars();
    agent->walk->resetVars();
    agent->decide->resetVars();
    return preAction;
}

bool Actions::decideChangeAction() {
    const ActionType running = NowAction.actionType;
    // Before any action has run, and after a steering walk's end step, nothing runs: a skill
    // whose setter has never been called also has the kind "none", and must not be re-issued.
    if (running == AT_NONE)
        return false;
    Walk& walk = *agent->walk;
    switch (running) {
    case AT_FORWALK:
        return ChangeAction(walk.forWalk(walk.preForGain, walk.prespeedF, walk.preSide, walk.preStart));
    case AT_BACKWALK:
        return ChangeAction(walk.backWalk(walk.preBackGain, walk.prespeedB));
    case AT_SIDEWALK_RIGHT:
    case AT_SIDEWALK_LEFT: {
        // In the running direction: the request that holds it back may have given the other
        // one, whose kind would differ from the running one's again, and be held back for ever.
        const float gain = std::fabs(walk.preSideGain);
        const float kept = gain > 0 ? gain : 1.0f;
        return ChangeAction(walk.sideWalk(running == AT_SIDEWALK_LEFT ? -kept : kept));
    }
    case AT_OMNISIDEWALK:
        return ChangeAction(walk.omniSideWalk(walk.prePos, static_cast<float>(walk.preError)));
    case AT_OMNIBACKWALK:
        return ChangeAction(
            walk.omniBackWalk(walk.prePos, static_cast<float>(walk.preError), walk.prespeedOB));
    case AT_OMNIWALK:
        // In the mode it was given: a dribble stays a dribble while it finishes its step.
        return ChangeAction(walk.omniWalk(walk.prePosition, walk.prespeedOW, walk.preError, walk.preAct));
    default:
        break;
    }
    if (running == agent->turn->type)
        return ChangeAction(agent->turn.get());
    if (running == agent->reset->type)
        return ChangeAction(agent->reset.get());
    if (running == AT_DIVE) {
        Dive& dive = *agent->dive;
        return ChangeAction(dive.execute(dive.Side, dive.fCycle, true));
    }
    if (running == agent->kick->type)
        return ChangeAction(agent->kick.get());
    if (running == agent->turnAroundBall->type)
        return ChangeAction(agent->turnAroundBall.get());
    if (running == agent->standUp->type)
        return ChangeAction(agent->standUp.get());
    return true;
}

bool Actions::endStep() {
    // A forward steering walk still at speed slows first: each pair of steps brings its ramp a
    // tenth down, so a walk at 1.0 walks on for about seven pairs, straight ahead.
    OmniWalk& omni = *agent->walk->_omniWalk;
    if (NowAction.actionType == AT_OMNIWALK && omni.p > static_cast<double>(stoppingSpeed) + kRampRounding) {
        omni.speed = stoppingSpeed;
        omni.error = kNeverTurns;
        agent->walk->omniWalk();
        return false;
    }
    Reset& reset = *agent->reset;
    reset.execute(kWalkStance, kStanceHipAnkleGain, kStanceGain);
    if (!reset.init())
        return false;
    clearSteering(*agent->walk->_omniWalk);
    clearSteering(*agent->walk->_omniBackWalk);
    p += 1;
    spd = 0;
    e = 0;
    checkEnd = false;
    endStepIsRequired = false;
    NowAction.actionType = at;
    state = kEndStepDone;
    return true;
}

bool Actions::stopAction(Reset*) {
    agent->resetAllVars();
    agent->setAll(kStopAngle, kStopGain, kStopTolerance);
    preAction = true;
    return true;
}

void Actions::resetVarsEndStep() {
    con = 0.05f;
    side = false;
    es.fill(false);
    endStepVal = 0.5;
    f = 0;
    state = 1;
    spd = 1.0;
    stepTime = 0;
    e = 0;
    p = 0;
    k = true;
}

void Actions::action() {}
