/*
 * Drives the arm and leg joints towards a stance, a little per cycle, and reports when they have
 * arrived. A caller first stores the stance mode and two gains with execute(), then calls init()
 * every cycle until it returns true. Each cycle solves the leg angles afresh from a torso point
 * and sends them to both legs alike. prepareToReset() ignores the stored mode and gains but
 * overwrites the same angs and inAction.
 */
#include "BasicAction/Reset.h"

#include <iostream>

#include "Agent/Agent.h"
#include "Utilities/ConfigRef.h"

namespace {

// Where the torso stands over the ankles in the plain stance, millimetres.
const Vector kPlainStanceTorso(50.0f, 0.0f, -60.0f);

constexpr float kArmTolerance = 5;  // degrees
constexpr float kLegTolerance = 3;  // degrees

// The walking gaits' torso points the walking stances follow.
constinit ConfigRef forXtorso("forWalk", "forwalk", "Xtorso");
constinit ConfigRef forYtorso("forWalk", "forwalk", "Ytorso");
constinit ConfigRef forZtorso("forWalk", "forwalk", "Ztorso");
constinit ConfigRef backXtorso("backWalk", "backwalk", "Xtorso");

float gait(const ConfigRef& value) { return value->asFloat(); }

// The torso point of a stance mode; the walking stances follow the gait files.
Vector stanceTorso(int mode) {
    // Modes 1 and 3 differ only in the forward scale: a configured Xtorso of 0.5 puts the torso at
    // 40 mm in mode 1 and 50 mm in mode 3. Mode 2 takes its height from the forward gait.
    switch (mode) {
    case 1:
        return Vector(gait(forXtorso) * 80, gait(forYtorso) * -10, gait(forZtorso) * -70);
    case 2:
        return Vector(gait(backXtorso) * 60, 0.0f, gait(forZtorso) * -70);
    case 3:
        return Vector(gait(forXtorso) * 100, gait(forYtorso) * -10, gait(forZtorso) * -70);
    default:
        return kPlainStanceTorso;
    }
}

}  // namespace

// Moves no joint; the settings stay in force until the next call.
Reset* Reset::execute(int state, int speed, int sp) {
    type = AT_RESET;
    inAction = AT_RESET;
    State = state;
    Speed = speed;
    SP = sp;
    return this;
}

bool Reset::init() {
    const Vector torso = stanceTorso(State);
    inv.legSolver(torso, Vector(0.0f, 0.0f, 0.0f), angs);

    // Every target is issued every cycle, whatever the earlier ones report.
    const auto gain = static_cast<float>(SP);
    bool arrived = agent->setBothHand(1, -90, gain, kArmTolerance);
    // The call stands left of && because short-circuiting would otherwise skip this target once an
    // earlier joint is late.
    arrived = agent->setHand(3, true, 90, gain, kArmTolerance) && arrived;
    arrived = agent->setHand(3, false, -90, gain, kArmTolerance) && arrived;
    arrived = agent->setBothHand(4, 0, gain, kArmTolerance) && arrived;
    for (int j = 2; j <= 5; ++j)
        arrived = agent->setBothLeg(j, static_cast<float>(angs[j]), gain, kLegTolerance) && arrived;
    const auto hipAndAnkleGain = static_cast<float>(Speed);
    // Joints 1 and 6 are held at 0 whatever the solver returned, with their own gain.
    arrived = agent->setBothLeg(1, 0, hipAndAnkleGain, kLegTolerance) && arrived;
    arrived = agent->setBothLeg(6, 0, hipAndAnkleGain, kLegTolerance) && arrived;
    // All joints must be within tolerance in the same cycle; one that drifts out again delays the
    // end.
    if (arrived)
        inAction = AT_NONE;
    return arrived;
}

bool Reset::prepareToReset() {
    inAction = AT_STANDUP_RESET;
    inv.legSolver(Vector(-10.0f, 0.0f, -20.0f), Vector(0.0f, 0.0f, 0.0f), angs);
    for (int i = 0; i <= 6; ++i)
        std::cout << " i : " << i << " " << angs[i] << '\n';

    constexpr float kTolerance = 2;    // degrees
    constexpr float kLegReach = 0.5f;  // degrees
    constexpr float kElbowReach = 5;   // degrees
    bool arrived = agent->setBothHand(1, -90, 10, kTolerance);
    arrived = agent->setHand(2, false, 10, 5, kTolerance) && arrived;
    arrived = agent->setBothHand(4, 0, 10, kElbowReach) && arrived;
    for (int j = 2; j <= 5; ++j)
        arrived = agent->setBothLeg(j, static_cast<float>(angs[j]), 5, kLegReach) && arrived;
    arrived = agent->setBothLeg(1, 0, 50, kLegReach) && arrived;
    arrived = agent->setBothLeg(6, 0, 50, kLegReach) && arrived;
    if (arrived)
        inAction = AT_NONE;
    return arrived;
}

// Leaves mode, gains and inAction as they are.
void Reset::resetVars() { resetCounter = 0; }
