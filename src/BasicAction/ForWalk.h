#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"

// The forward straight gait: the stance, a half step, then alternating full steps. A step is four
// phases, one a cycle; each phase moves the swing foot along x by gain x Xankle[phase] and up by
// Zankle[phase], and solves both legs.
class ForWalk : public BasicAction {
public:
    ForWalk();
    void resetVars();
    // One cycle: reads the "forWalk" profile and runs the scheduler; true at the end of every step,
    // the half step included, never while the stance is being taken.
    bool execute();
    // One cycle of the scheduler; true when a step has just ended.
    bool basicWalk(float forGain, bool side);
    // One phase of a step of leg side (false left, true right); true when the step has ended.
    bool step(float gain, bool side);

    double RotZ = 0;                            // read by nothing
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso over the midpoint of the feet, mm
    std::array<double, 4> Xankle{};             // swing per phase, mm
    std::array<double, 4> Zankle{};             // lift per phase, mm
    std::array<double, 4> Yankle{};             // 0; the step does not read it
    std::int32_t sp = 60;                       // joint gain, percent
    float gain = 1.0f;                          // step gain of the last command
    float speed = 1.0f;                         // factor on the configured joint gain
    std::int32_t state = 0;                     // phase of the current step, 0..3
    std::int32_t basicWalkState = 0;            // 0 stance, 1 half step, 2 and 3 alternating steps
    double rx = 0, lx = 0;                      // foot x, mm, accumulated over steps
    double ry = 0, ly = 0;                      // foot y, mm, never changed
    bool lastSide = true;                       // leg of the last completed step; read by nothing
    InverseKinematic IK;
    bool sideEnd = true;        // leg of the last completed step; read by nothing
    ActionType type = AT_NONE;  // the facade holds the command's type
    float Gain = 1.0f;          // read by nothing
    bool side = true;           // leg of the half step
    double preSp = 60.0;        // read by nothing
    std::int32_t count = 0;     // read by nothing
    double khargush = 0;        // read by nothing
    double sx = 0, ox = 0;      // swing and support x of the current phase, mm
    double sy = 0, oy = 0;      // swing and support y of the current phase, mm
    double z = 0;               // swing foot height of the current step, mm
};
