/*
 * Walks sideways by running a stance and then alternating left and right leg steps, one phase per
 * call. execute() reloads the profile and passes the stored gain to basicWalk(), which picks the
 * leg and calls step(). step() adds the phase's increments to the foot positions, places the torso
 * and has both legs driven. Foot y lives in the object and carries over between steps, while the
 * swing height lives in a static shared by all instances.
 */
#include "BasicAction/SideWalk.h"

#include "Agent/Agent.h"
#include "BasicAction/LegPhase.h"
#include "BasicAction/Reset.h"
#include "Utilities/Config.h"
#include "Utilities/Logger.h"

namespace {

constexpr int kPhases = 4;               // phases of a leg step, one a cycle
constexpr int kStanceMode = 0;           // the plain stance
constexpr int kStanceHipAnkleGain = 10;  // percent
constexpr int kStanceOtherGain = 5;      // percent
constexpr bool kRight = true;
constexpr bool kLeft = false;

}  // namespace

SideWalk::SideWalk() { resetVars(); }

void SideWalk::resetVars() {
    Xtorso = Ytorso = Ztorso = 0;
    Yankle.fill(0);
    Zankle.fill(0);
    sp = 0;
    state = 0;
    side = true;
    basicWalkState = 0;
    ry = ly = 0;
    sideEnd = false;
    gain = Gain = preGain = 1.0f;
}

bool SideWalk::execute() {
    // Read on every call, so the zeros from resetVars() last only until the next execute().
    const ConfigGroup& walk = config["sideWalk"]["sidewalk"];
    sp = static_cast<std::int32_t>(walk["speed"].asFloat());
    Xtorso = walk["Xtorso"].asFloat();
    Ytorso = walk["Ytorso"].asFloat();
    Ztorso = walk["Ztorso"].asFloat();
    const ConfigValue& swing = walk["Yankle"];
    const ConfigValue& lift = walk["Zankle"];
    for (int i = 0; i < kPhases; ++i) {
        Yankle[i] = swing[i].asFloat();
        Zankle[i] = lift[i].asFloat();
    }
    return basicWalk(gain);
}

bool SideWalk::basicWalk(float sideGain) {
    switch (basicWalkState) {
    case 0: {
        Reset& stance = *agent->reset;
        stance.execute(kStanceMode, kStanceHipAnkleGain, kStanceOtherGain);
        // The first step starts in the cycle after the stance is reached, since this case returns
        // false either way.
        if (stance.init())
            basicWalkState = sideGain > 0 ? 1 : 2;
        return false;
    }
    case 1:
        if (!step(sideGain, kLeft))
            return false;
        basicWalkState = 2;
        // With gain -1 the right leg steps first, so this left step completes the pair; with gain
        // 1 the pair ends in case 2.
        return sideGain < 0;
    case 2:
        if (!step(sideGain, kRight))
            return false;
        basicWalkState = 1;
        return sideGain >= 0;
    default:
        return false;
    }
}

bool SideWalk::step(float gain, bool side) {
    const int k = state;
    SideWalkSwing& swingNow = shared;
    double& swingFoot = side ? ry : ly;
    // Yankle holds increments: from 0 with gain 1, entries of 5 and 10 put the foot at 5, then 15.
    swingFoot += static_cast<double>(gain) * Yankle[k];
    swingNow.sy = swingFoot;
    swingNow.oy = side ? ly : ry;
    const double d = side ? -1.0 : 1.0;
    swingNow.z += Zankle[k];

    const Vector swingAnkle(0.0f, static_cast<float>(swingNow.sy), static_cast<float>(swingNow.z));
    const Vector supportAnkle(0.0f, static_cast<float>(swingNow.oy), 0.0f);
    // Ytorso changes sign with the swing leg: with feet at 20 and 0 and Ytorso 5, y is 15 for a
    // left swing and 5 for a right one.
    const Vector torso(static_cast<float>(Xtorso),
                       static_cast<float>((swingNow.sy + swingNow.oy) * 0.5 + d * Ytorso),
                       static_cast<float>(Ztorso));
    LogStream& log = logger["Agent"];
    log << "side : " << side << '\n';
    log << "ankle : " << swingAnkle << '\n';
    log << "torso :" << torso << '\n';
    log << "sp : " << sp << '\n';
    for (int j = 1; j <= 6; ++j)
        log << "setleg sidewalk " << '\n';  // a line a joint pair
    PhaseAngles angles{};
    driveLegPhase(*agent, IK, side, torso, swingAnkle, supportAnkle, static_cast<float>(sp), angles);

    if (++state < kPhases)
        return false;
    state = 0;
    // sy and oy are rewritten every phase, but z accumulates, so without this the next step would
    // start from the height left over here.
    swingNow = SideWalkSwing{};
    sideEnd = side;
    return true;
}
