#pragma once

#include <cstdint>

#include "Agent/Agent.h"
#include "BasicAction/BasicAction.h"
#include "BasicAction/LegPhase.h"
#include "Mathematics/Vector.h"

// What the forward and backward steering walks (OmniWalk, OmniBackWalk) share: the states of their
// step scheduler, the decision taken when a step has ended, and one phase of their leg step, which
// moves the feet on the x axis and carries the rotating leg's hip yaw-pitch. The sideways steering
// walk has the same scheduler states.
namespace steering {

constexpr int kPhases = 4;  // phases of a leg step, one a cycle

enum SchedulerState : std::int32_t {
    kStance = 1,
    kFirstStep = 2,  // of `otherside`: a half step forward or backward, a full one sideways
    kSideStep = 3,
    kSideUnwinds = 4,
    kOthersideStep = 5,
    kOthersideUnwinds = 6,
    kBeforeSideStep = 30,
    kBeforeOthersideStep = 40,
};

// The decision taken in the cycle a step has ended (gait.basicWalkState kBeforeSideStep or
// kBeforeOthersideStep): when the leg about to step is the rotating one, loadRotation() sets its
// turn and its step follows; otherwise that leg's unwinding step follows, and the result is true.
// In any other state nothing changes and the result is false.
template <typename Gait, typename LoadRotation>
bool decideNextStep(Gait& gait, const LoadRotation& loadRotation) {
    // The leg about to step and the other one, and the states its turning and unwinding steps run in.
    const auto next = [&](bool leg, bool other, int turningStep, int unwindingStep) {
        if (leg == gait.rotSide) {
            loadRotation();
            gait.basicWalkState = turningStep;
            return false;
        }
        gait.basicWalkState = unwindingStep;
        gait._sideOmni = leg;
        gait._othersideOmni = other;
        return true;
    };
    if (gait.basicWalkState == kBeforeSideStep)
        return next(gait.side, gait.otherside, kSideStep, kSideUnwinds);
    if (gait.basicWalkState == kBeforeOthersideStep)
        return next(gait.otherside, gait.side, kOthersideStep, kOthersideUnwinds);
    return false;
}

// One phase (gait.state) of a step of leg s (true right): the swing foot moves along x by
// gain x Xankle and up by Zankle, the rotating leg's yaw gathers RotZ, the torso stands over the
// midpoint of the feet and leans over the support leg, and both legs are solved with hipYaw(leg)
// (degrees) and driven with gain gait.sp. True when the fourth phase has been done.
template <typename Gait, typename HipYaw>
bool stepPhase(Gait& gait, float gain, bool s, const HipYaw& hipYaw) {
    const bool o = !s;
    const int k = gait.state;
    double& swingFoot = s ? gait.rx : gait.lx;
    swingFoot += static_cast<double>(gain) * gait.Xankle[k];
    gait.sx = swingFoot;
    gait.ox = s ? gait.lx : gait.rx;
    gait.d = s ? -1 : 1;
    gait.z += gait.Zankle[k];
    gait.rotate += gait.RotZ[k];

    gait.ankle[s] = Vector(static_cast<float>(gait.sx), 0.0f, static_cast<float>(gait.z));
    gait.ankle[o] = Vector(static_cast<float>(gait.ox), 0.0f, 0.0f);
    gait.torso = Vector(static_cast<float>((gait.sx + gait.ox) * 0.5 + gait.Xtorso),
                        static_cast<float>(gait.d * gait.Ytorso), static_cast<float>(gait.Ztorso));
    driveLegPhase(*BasicAction::agent, gait.IK, s, gait.torso, gait.ankle[s], gait.ankle[o],
                  static_cast<float>(gait.sp), gait.theta, hipYaw(s), hipYaw(o));

    if (++gait.state < kPhases)
        return false;
    gait.sideEnd = s;
    gait.state = 0;
    gait.z = gait.sx = gait.ox = 0;
    gait.lastSide = s;
    return true;
}

}  // namespace steering
