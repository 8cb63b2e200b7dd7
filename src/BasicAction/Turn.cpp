#include "BasicAction/Turn.h"

#include <cmath>

#include "Agent/Agent.h"
#include "BasicAction/Reset.h"
#include "BasicAction/TurningStep.h"
#include "Mathematics/Degree.h"
#include "Utilities/ConfigRef.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kLeftTurnLateralGain = 0.05;  // share of "Yankle" a left turn's feet move sideways
constexpr double kJointGainPerSpeed = 0.1;     // joint gain, percent, per unit of "speed"
constexpr int kLaterStepGainFactor = 8;        // on the joint gain once a step has completed

// The profile, read at every step.
constinit ConfigRef turnSpeed("Turn", "turn", "speed");
constinit ConfigRef turnXtorso("Turn", "turn", "Xtorso");
constinit ConfigRef turnYtorso("Turn", "turn", "Ytorso");
constinit ConfigRef turnZtorso("Turn", "turn", "Ztorso");
constinit ConfigRef turnRotZ("Turn", "turn", "RotZ");
constinit ConfigRef turnYankle("Turn", "turn", "Yankle");
constinit ConfigRef turnZankle("Turn", "turn", "Zankle");

}  // namespace

Turn::Turn() { resetVars(); }

Turn* Turn::execute(Vector vec, double Error, double FinalAngle) {
    finalAngle = FinalAngle;
    type = AT_TURN;
    error = Error;
    v = vec;
    ak = 0;
    return this;
}

bool Turn::execute() {
    WorldModel& model = *agent->WM;
    angle = Degree::getDeltaAngle(static_cast<float>(model.getAngleTo(v)), static_cast<float>(finalAngle));
    myself_pos = model.getAgentPosition();
    // Positive: the point lies counter-clockwise of the heading, a left turn.
    if (angle > 0) {
        side = true;
        otherside = false;
        Gain = 1.0;
    } else {
        side = false;
        otherside = true;
        Gain = 0;
    }

    sp = static_cast<int>(turnSpeed->asFloat());
    Xtorso = turnXtorso->asFloat();
    Ytorso = turnYtorso->asFloat();
    Ztorso = turnZtorso->asFloat();
    sp = sp1 = static_cast<int>(sp * kJointGainPerSpeed);
    Gain = Gain * kLeftTurnLateralGain;
    loadSteps();

    if (ak != 0)
        return true;
    ak = basicTurn(v, error) ? 1 : 0;
    return ak != 0;
}

bool Turn::basicTurn(Vector target, double tolerance) {
    const double e = Degree::getDeltaAngle(static_cast<float>(agent->WM->getAngleTo(target)),
                                           static_cast<float>(finalAngle));
    angle = e;
    if (basicTurnState == 1) {
        // The executor has just set side from the sign of e: either way the right leg rotates first.
        if (e > 0)
            rotSide = side;
        else if (e < 0)
            rotSide = otherside;
    } else if (OTurn) {
        rotSide = !(e > 0);  // left for a left turn; right otherwise, a NaN error included
    }
    rotOtherSide = !rotSide;
    angle = std::fabs(e);

    switch (basicTurnState) {
    case 1: {
        Reset& stance = *agent->reset;
        stance.execute(0, 10, 5);
        if (stance.init())
            basicTurnState = 2;
        return false;
    }
    case 2:
        RotZ = {};
        loadSteps();
        if (step(static_cast<float>(Gain), otherside))
            basicTurnState = 3;
        return false;
    case 3:
        if (!step(static_cast<float>(Gain), side))
            return false;
        return afterStepOfSide(tolerance);
    case 4:
    case 6: {
        // Unwinding: the profile loaded for the rotating step, negated phase by phase.
        const bool unwindSide = basicTurnState == 4;
        int& calls = a[unwindSide ? 0 : 1];
        calls += 1;
        RotZ[static_cast<std::size_t>(state)] = -RotZ[static_cast<std::size_t>(state)];
        if (calls == 1)
            loadSteps();
        if (!step(static_cast<float>(Gain), unwindSide ? side : otherside))
            return false;
        RotZ = {};
        OTurn = true;
        a = {0, 0};
        return unwindSide ? afterStepOfSide(tolerance) : afterStepOfOtherside(tolerance);
    }
    case 5:
        if (!step(static_cast<float>(Gain), otherside))
            return false;
        return afterStepOfOtherside(tolerance);
    case 30:
        return afterStepOfOtherside(tolerance);
    case 40:
        return afterStepOfSide(tolerance);
    default:
        return false;
    }
}

// Next comes a step of otherside: an unwinding one unless otherside is the rotating leg.
bool Turn::afterStepOfSide(double tolerance) {
    basicTurnState = 40;
    if (otherside != rotSide) {
        if (state == 0) {
            _sideOmni = otherside;
            _othersideOmni = side;
            basicTurnState = 6;
        }
        return false;
    }
    return headingTest(tolerance, 5);
}

// Next comes a step of side: an unwinding one unless side is the rotating leg.
bool Turn::afterStepOfOtherside(double tolerance) {
    basicTurnState = 30;
    if (side != rotSide) {
        if (state == 0) {
            _sideOmni = side;
            _othersideOmni = otherside;
            basicTurnState = 4;
        }
        return false;
    }
    return headingTest(tolerance, 3);
}

// Made before a swing of the rotating leg. On success the scheduler stays at its decision, so a new
// command continues from there. A NaN heading error passes.
bool Turn::headingTest(double tolerance, int nextState) {
    if (!(angle >= tolerance)) {
        RotZ = {};
        loadSteps();
        return true;
    }
    turning::loadProfile(*turnRotZ, RotZ);
    loadSteps();
    basicTurnState = nextState;
    return false;
}

bool Turn::step(float lateralGain, bool stepSide) {
    if (count > 0)
        sp *= kLaterStepGainFactor;
    if (!turning::stepPhase(*this, lateralGain, stepSide))
        return false;
    count += 1;
    return true;
}

// Nothing calls it. It moves the rotating leg, so that the yaw it carries is released while that
// foot is in the air.
bool Turn::endStep() {
    side = rotSide;
    otherside = rotSide;
    RotZ = {};
    loadSteps();
    rotate = 0;
    return step(static_cast<float>(Gain), otherside);
}

void Turn::resetVars() {
    basicTurnState = 1;
    state = count = state2 = 0;
    a = {0, 0};
    ly = ry = rotate = endStepVal = dist = z = angle = finalAngle = sy = oy = 0;
    Xtorso = Ytorso = Ztorso = 0;
    sp = sp1 = 60;
    d = 1;
    side = true;
    otherside = false;
    OTurn = false;
    rotSide = true;
    rotOtherSide = false;
    _othersideOmni = false;
    _sideOmni = true;
    sideEnd = true;
    torso = Vector();
    ankle = {};
    myself_pos = Vector();
    v = Vector();
    Gain = error = 1.0;
    ak = 1;
}

void Turn::loadSteps() {
    turning::loadProfile(*turnYankle, Yankle);
    turning::loadProfile(*turnZankle, Zankle);
}
