#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

// The sideways steering walk: walks sideways towards a field point and keeps it abeam on the way.
//
// Every cycle the target's bearing picks the lateral direction (`Gain` +1 towards a target on the
// left, -1 on the right) and the legs of the steps. The rotating leg gathers the hip yaw-pitch of
// the rotation profile over its step and the other leg's next step unwinds it, as in the forward
// steering walk; here the turn is wanted while the target lies off the robot's lateral line (90
// degrees). The steps use the "sideWalk" profiles; the first cycle of every unwinding step uses the
// "omniSideWalk" ones. Within 1 m of the target the tolerance widens to 50 degrees.
//
// Scheduler states: 1 stance, 2 first step of `otherside`, 3 full step of `side`, 5 full step of
// `otherside`, 4 and 6 the unwinding steps of `side` and `otherside`; 30 and 40 are the decisions
// before a step of `side` and of `otherside`, taken in the cycle the previous step ended.
class OmniSideWalk : public BasicAction {
public:
    OmniSideWalk();
    // Back to the stance with feet together; the command and the profiles stay.
    void resetVars();
    // One cycle: reads the "sideWalk" profile and runs the step scheduler; true once per pair of
    // steps.
    bool execute();
    // One cycle of the step scheduler towards v; true when the unwinding step is next.
    bool basicWalk(Vector v, double error);
    // One phase of a sideways step of leg side (false left, true right), Gain +1 to the left and
    // -1 to the right, with the hip yaw-pitch of the rotating leg; true when this call ended the step.
    bool step(float Gain, bool side);

    std::array<double, 4> RotZ{};               // hip yaw-pitch added per phase of a turning step, degrees
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso offsets, mm
    std::array<double, 4> Yankle{};             // sideways swing per phase, mm
    std::array<double, 4> Zankle{};             // lift per phase, mm
    double t = 0;                               // read by nothing
    double sy = 0, oy = 0;                      // swing and support foot y of the phase, mm
    double z = 0;                               // swing foot height, mm
    // Degrees to the target: signed when just measured, its magnitude once the scheduler classified.
    double angle = 0;
    std::array<InverseKinematic::LegAngles, 2> theta{};   // row 0 the stepping leg, row 1 the other
    std::array<InverseKinematic::LegAngles, 2> theta1{};  // read by nothing
    double dist = 0;                                      // read by nothing
    double endStepVal = 0.5;                              // read by nothing
    double ly = 0, ry = 0;                                // left and right foot y, mm, over all steps
    double rotate = 0;                               // hip yaw-pitch gathered by the rotating leg, degrees
    std::int32_t state = 0;                          // phase 0..3 of the step
    std::int32_t basicWalkState = 1;                 // scheduler state
    std::int32_t sp = 0;                             // joint gain of every leg target, percent
    std::int32_t sp1 = 0;                            // copy of sp, read by nothing
    std::array<std::int32_t, 2> a{};                 // cycles of the unwinding states 4 and 6
    std::int32_t d = 0;                              // +1 while the left leg steps, -1 the right
    bool side = false;                               // leg of the full steps of states 3 and 4
    bool otherside = false;                          // leg of the first step and states 5 and 6
    bool OWalk = true;                               // choose the legs again (never cleared)
    bool rotSide = false;                            // the rotating leg
    bool rotOtherSide = false;                       // the other leg, read by nothing
    bool _othersideOmni = false, _sideOmni = false;  // read by nothing
    bool sideEnd = false;                            // leg of the last step, read by nothing
    Vector torso;                                    // torso point of the phase, mm
    std::array<Vector, 2> ankle{};                   // ankle points by leg (0 left, 1 right), mm
    Vector myself_pos;                               // the agent's position, m
    InverseKinematic IK;
    std::int32_t count = 0;     // read by nothing
    std::int32_t Gain = 0;      // +1 left, -1 right: direction and gain of every step; 0 until chosen
    Vector v;                   // target, field frame, m
    double error = 0;           // degrees off abeam: no turning step while closer
    ActionType type = AT_NONE;  // not used by the gait
};
