#pragma once

#include <cstdint>

#include "Agent/Agent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/LegPhase.h"
#include "BasicAction/Reset.h"
#include "Mathematics/Vector.h"
#include "Utilities/Config.h"

// What the two straight gaits (ForWalk, BackWalk) share: the reading of their profiles, their step
// scheduler and one phase of their leg step, which moves the feet on the x axis. The backward
// steering walk reads the straight backward profile the same way.
namespace straight {

constexpr int kPhases = 4;               // phases of a leg step, one a cycle
constexpr int kStanceHipAnkleGain = 10;  // percent, the stance before the first step
constexpr int kStanceOtherGain = 5;      // percent
constexpr double kHalfStep = 0.5;        // gain factor of the first step

// Scale factors from the configured units to the leg solver's millimetres.
constexpr float kTorsoXScale = 60;   // mm per unit of "Xtorso"
constexpr float kTorsoYScale = -10;  // mm per unit of "Ytorso"
constexpr float kTorsoZScale = -70;  // mm per unit of "Ztorso"
constexpr float kLiftScale = 50;     // mm per unit of "Zankle"

// The torso offsets and the swing and lift per phase of a profile group, in mm: "Xankle" scaled
// by swingScale (mm per unit), the others by the factors above.
template <typename Gait>
void loadProfile(const ConfigGroup& walk, Gait& gait, float swingScale) {
    gait.Xtorso = walk["Xtorso"].asFloat() * kTorsoXScale;
    gait.Ytorso = walk["Ytorso"].asFloat() * kTorsoYScale;
    gait.Ztorso = walk["Ztorso"].asFloat() * kTorsoZScale;
    const ConfigValue& swing = walk["Xankle"];
    const ConfigValue& lift = walk["Zankle"];
    for (int i = 0; i < kPhases; ++i) {
        gait.Xankle[i] = swing[i].asFloat() * swingScale;
        gait.Zankle[i] = lift[i].asFloat() * kLiftScale;
    }
}

// One cycle of the scheduler (gait.basicWalkState): 0 takes the stance stanceMode, 1 a half step
// of firstLeg (true right), then 2 and 3 full steps of the other leg and of firstLeg in turn.
// True when a step has just ended, the half step included; never while the stance is being taken.
template <typename Gait>
bool runSteps(Gait& gait, int stanceMode, float gain, bool firstLeg) {
    switch (gait.basicWalkState) {
    case 0: {
        Reset& stance = *BasicAction::agent->reset;
        stance.execute(stanceMode, kStanceHipAnkleGain, kStanceOtherGain);
        if (stance.init())
            gait.basicWalkState = 1;
        return false;
    }
    case 1:
        if (!gait.step(static_cast<float>(gain * kHalfStep), firstLeg))
            return false;
        gait.basicWalkState = 2;
        return true;
    case 2:
        if (!gait.step(gain, !firstLeg))
            return false;
        gait.basicWalkState = 3;
        return true;
    case 3:
        if (!gait.step(gain, firstLeg))
            return false;
        gait.basicWalkState = 2;
        return true;
    default:
        return false;
    }
}

// One phase (gait.state) of a step of leg side (true right): the swing foot moves along x by
// gain x Xankle and up by Zankle, the torso stands over the midpoint of the feet and leans over
// the support leg, and both legs are solved and driven with gain gait.sp. The ankles stand at
// swingY and supportY (mm). True when the fourth phase has been done.
template <typename Gait>
bool stepPhase(Gait& gait, float gain, bool side, float swingY, float supportY) {
    const int k = gait.state;
    double& swingFoot = side ? gait.rx : gait.lx;
    swingFoot += static_cast<double>(gain) * gait.Xankle[k];
    gait.sx = swingFoot;
    gait.ox = side ? gait.lx : gait.rx;
    const double d = side ? -1.0 : 1.0;  // the torso leans over the support leg
    gait.z += gait.Zankle[k];

    const Vector swingAnkle(static_cast<float>(gait.sx), swingY, static_cast<float>(gait.z));
    const Vector supportAnkle(static_cast<float>(gait.ox), supportY, 0.0f);
    const Vector torso(static_cast<float>((gait.sx + gait.ox) * 0.5 + gait.Xtorso),
                       static_cast<float>(d * gait.Ytorso), static_cast<float>(gait.Ztorso));
    PhaseAngles angles{};
    driveLegPhase(*BasicAction::agent, gait.IK, side, torso, swingAnkle, supportAnkle,
                  static_cast<float>(gait.sp), angles);

    if (++gait.state < kPhases)
        return false;
    gait.state = 0;
    gait.z = 0;
    gait.sx = gait.ox = 0;
    gait.sideEnd = gait.lastSide = side;
    return true;
}

}  // namespace straight
