#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"

// The swing foot height and the swing and support y of the current phase of the sideways gait, mm.
struct SideWalkSwing {
    double z = 0;
    double sy = 0;
    double oy = 0;
};

// The sideways straight gait: the stance, then alternating steps of four phases, one a cycle; each
// phase moves the swing foot sideways by gain x Yankle[phase] and up by Zankle[phase], and solves
// both legs. A positive gain walks to the left (the left leg steps first), a negative one to the
// right; a gain of 0 starts with the right leg.
class SideWalk : public BasicAction {
public:
    SideWalk();
    // Back to the start state; the shared swing values are left as they are.
    void resetVars();
    // One cycle: reads the "sideWalk" profile and runs the scheduler; true after every second step
    // (the right leg's when the gain is not below 0, the left leg's when it is).
    bool execute();
    // One cycle of the scheduler.
    bool basicWalk(float sideGain);
    // One phase of a step of leg side (false left, true right); true when the step has ended.
    bool step(float gain, bool side);

    // One copy for the whole process, 0 at start and after every completed step.
    static inline SideWalkSwing shared;
    // The shared swing values back to 0 (process start).
    static void resetShared() { shared = SideWalkSwing{}; }

    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso over the midpoint of the feet, mm
    std::array<double, 4> Yankle{};             // swing per phase, mm
    std::array<double, 4> Zankle{};             // lift per phase, mm
    std::int32_t sp = 0;                        // joint gain, percent
    std::int32_t state = 0;                     // phase of the current step, 0..3
    bool side = true;                           // read by nothing
    std::int32_t basicWalkState = 0;            // 0 stance, 1 left step, 2 right step
    double ry = 0, ly = 0;                      // foot y, mm, accumulated over steps
    InverseKinematic IK;
    bool sideEnd = false;       // leg of the last completed step; read by nothing
    float gain = 1.0f;          // signed step gain of the last command
    float Gain = 1.0f;          // read by nothing
    float preGain = 1.0f;       // read by nothing
    ActionType type = AT_NONE;  // the facade holds the command's type
};
