/*
 * Runs the backward walk one cycle at a time. Each cycle reloads the profile, derives the joint
 * gain and lets the shared straight-step code advance the state kept in this object; step supplies
 * the phase with zero for its last two arguments.
 */
#include "BasicAction/BackWalk.h"

#include "BasicAction/StraightSteps.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"

namespace {

constexpr int kStanceMode = 0;     // the plain stance
constexpr float kSwingScale = 90;  // mm per unit of "Xankle"
constexpr double kRampStep = 0.1;  // growth of the joint-gain factor per step
constexpr bool kRight = true;

}  // namespace

BackWalk::BackWalk() { resetVars(); }

void BackWalk::resetVars() {
    state = 0;
    sp = 60.0;
    lx = rx = 0;
    RotZ = 0;
    Xtorso = Ytorso = Ztorso = 0;
    Xankle.fill(0);
    Zankle.fill(0);
    Yankle.fill(0);
    basicWalkState = 0;
    sideEnd = lastSide = side = true;
    gain = speed = 1.0f;
    p = 1.0;
    sx = ox = z = 0;
}

bool BackWalk::execute() {
    const ConfigGroup& walk = config["backWalk"]["backwalk"];
    // A configured speed of 0.5 gives 70 percent, and a ramp factor of 1.2 raises that to 84.
    sp = walk["speed"].asFloat() * 60 + 40;
    sp = sp * p;
    straight::loadProfile(walk, *this, kSwingScale);
    const bool stepEnded = basicWalk(gain, side);
    if (stepEnded) {
        // With speed 1.25, p goes 1.0, 1.1, 1.2, 1.3 and then settles at 1.25. A lower speed takes
        // effect at the next step end without a ramp.
        if (speed > p)
            p += kRampStep;
        else
            p = speed;
    }
    return stepEnded;
}

bool BackWalk::basicWalk(float backGain, bool) {
    return straight::runSteps(*this, kStanceMode, backGain, kRight);
}

bool BackWalk::step(float gain, bool side) {
    LogStream& log = logger["Agent"];
    log << "side : " << side << '\n';
    log << "sp : " << sp << '\n';
    return straight::stepPhase(*this, gain, side, 0.0f, 0.0f);
}
