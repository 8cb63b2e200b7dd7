#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"

// The forward straight gait: a half step, then alternating full steps, four phases a step.
class ForWalk : public BasicAction {
public:
    ForWalk();
    void resetVars();
    // One cycle: reads the "forWalk" profile and runs the scheduler; true at the end of every step.
    bool execute();
    bool basicWalk(float forGain, bool side);
    // One phase of a step of leg side; true when the step has ended. The kick-off pass drives it
    // directly after writing sp, the torso offsets and the profiles itself.
    bool step(float gain, bool side);

    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // mm
    std::array<double, 4> Xankle{};             // swing per phase, mm
    std::array<double, 4> Zankle{};             // lift per phase, mm
    std::array<double, 4> Yankle{};             // written by the kick-off pass; the step does not read it
    std::int32_t sp = 60;                       // joint gain, percent
    float gain = 1.0f;                          // step gain of the last command
    float speed = 1.0f;                         // factor on the configured joint speed
    bool side = true;                           // leg of the half step
};
