/*
 * Runs a straight gait one cycle per call: execute turns the configured profile into joint gain,
 * swing and lift, then hands this object to the shared straight-step scheduler, and step passes
 * one phase to the shared phase code. Phase, stage and foot positions stay in the object between
 * calls.
 */
#include "BasicAction/ForWalk.h"

#include "BasicAction/StraightSteps.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"

namespace {

constexpr int kStanceMode = 3;     // the stance before the first forward step
constexpr float kSwingScale = 80;  // mm per unit of "Xankle"

const ConfigGroup& profile() { return config["forWalk"]["forwalk"]; }

}  // namespace

ForWalk::ForWalk() { resetVars(); }

void ForWalk::resetVars() {
    RotZ = 0;
    Xtorso = Ytorso = Ztorso = 0;
    Xankle.fill(0);
    Zankle.fill(0);
    Yankle.fill(0);
    sp = 60;
    gain = speed = Gain = 1.0f;
    state = 0;
    basicWalkState = 0;
    rx = lx = ry = ly = 0;
    lastSide = sideEnd = side = true;
    preSp = 60.0;
    count = 0;
    khargush = 0;
    sx = ox = sy = oy = z = 0;
}

bool ForWalk::execute() {
    const ConfigGroup& walk = profile();
    sp = static_cast<std::int32_t>(walk["speed"].asFloat() * 70 + 30);
    // Both casts cut off the fraction: a configured speed of 0.5 gives 65, and a factor of 0.5
    // then gives 32.
    sp = static_cast<std::int32_t>(static_cast<float>(sp) * speed);
    straight::loadProfile(walk, *this, kSwingScale);
    Yankle.fill(0);
    return basicWalk(gain, side);
}

bool ForWalk::basicWalk(float forGain, bool side) {
    return straight::runSteps(*this, kStanceMode, forGain, side);
}

bool ForWalk::step(float gain, bool side) {
    const bool ended = straight::stepPhase(*this, gain, side, static_cast<float>(ry), static_cast<float>(ly));
    logger["Agent"] << "sp ====== " << sp << '\n';
    return ended;
}
