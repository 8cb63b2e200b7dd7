#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"

// The backward straight gait: the stance, a half step of the right leg, then alternating full
// steps, left first. Its callers give a negative gain, so the feet move against the Xankle profile.
// The joint gain ramps up by a tenth at every step until it reaches the commanded factor.
class BackWalk : public BasicAction {
public:
    BackWalk();
    void resetVars();
    // One cycle: reads the "backWalk" profile and runs the scheduler; true at the end of every step,
    // the half step included.
    bool execute();
    // One cycle of the scheduler; true when a step has just ended. side is not used: the right leg
    // always begins.
    bool basicWalk(float backGain, bool side);
    // One phase of a step of leg side (false left, true right); true when the step has ended.
    bool step(float gain, bool side);

    std::int32_t state = 0;                     // phase of the current step, 0..3
    double sp = 60.0;                           // joint gain, percent
    double lx = 0, rx = 0;                      // foot x, mm, accumulated over steps
    double RotZ = 0;                            // read by nothing
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso over the midpoint of the feet, mm
    std::array<double, 4> Xankle{};             // swing per phase, mm
    std::array<double, 4> Zankle{};             // lift per phase, mm
    std::array<double, 4> Yankle{};             // read by nothing
    std::int32_t basicWalkState = 0;            // 0 stance, 1 half step, 2 and 3 alternating steps
    InverseKinematic IK;
    bool sideEnd = true;        // leg of the last completed step; read by nothing
    bool lastSide = true;       // leg of the last completed step; read by nothing
    float gain = 1.0f;          // step gain of the last command
    float speed = 1.0f;         // ceiling of the joint-gain ramp
    bool side = true;           // not read by the scheduler
    ActionType type = AT_NONE;  // the facade holds the command's type
    double p = 1.0;             // joint-gain ramp factor
    double sx = 0, ox = 0;      // swing and support x of the current phase, mm
    double z = 0;               // swing foot height of the current step, mm
};
