#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Kinematics/InverseKinematic.h"
#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

// The forward steering walk: walks towards a field point and turns the body towards it on the way.
//
// Legs step in four phases, one per cycle. One leg, the rotating leg, gathers the hip yaw-pitch of
// the rotation profile over its step; the next step, of the other leg, unwinds it phase by phase,
// so the body turns by the profile's sum per pair of steps (while the joint speed ramp is still
// below the commanded speed, by the ramp's share of it). Before every step of the rotating leg
// the scheduler decides whether that step turns (the target lies at least `error` off the heading)
// and, after every unwinding step, which leg rotates next (the one on the target's side).
//
// Scheduler states: 1 stance, 2 half step of `otherside`, 3 full step of `side`, 5 full step of
// `otherside`, 4 and 6 the unwinding steps of `side` and `otherside`; 30 and 40 are the decisions
// before a step of `side` and of `otherside`, taken in the cycle the previous step ended.
class OmniWalk : public BasicAction {
public:
    OmniWalk();
    // Back to the stance and a joint speed ramp from a tenth; the command and the profiles stay.
    void resetVars();
    // One cycle: reads the "omniWalk" profile for the walk mode and runs the step scheduler; true
    // once per pair of steps, and then the joint speed ramp goes up a tenth.
    bool execute();
    // One cycle of the step scheduler towards v; true when the rotating leg's step has ended and
    // the unwinding step is next.
    bool basicWalk(Vector v, double error);
    // One phase of a step of leg side (false left, true right) with the hip yaw-pitch of the
    // rotating leg; true when this call ended the step.
    bool step(float Gain, bool side);

    std::array<double, 4> RotZ{};               // hip yaw-pitch added per phase of a turning step, degrees
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // torso offsets, mm
    std::array<double, 4> Xankle{};             // swing per phase, mm
    std::array<double, 4> Zankle{};             // lift per phase, mm
    double t = 0;                               // read by nothing
    double sx = 0, ox = 0;                      // swing and support foot x of the phase, mm
    double z = 0;                               // swing foot height, mm
    // Degrees to the target: signed from the executor, its magnitude once the scheduler measured.
    double angle = 0;
    std::array<InverseKinematic::LegAngles, 2> theta{};   // row 0 the stepping leg, row 1 the other
    std::array<InverseKinematic::LegAngles, 2> theta1{};  // read by nothing
    double dist = 0;                                      // read by nothing
    double endStepVal = 0;                                // read by nothing
    double lx = 0, rx = 0;                                // left and right foot x, mm, over all steps
    double rotate = 0;                               // hip yaw-pitch gathered by the rotating leg, degrees
    std::int32_t state = 0;                          // phase 0..3 of the step
    std::int32_t basicWalkState = 1;                 // scheduler state
    std::int32_t sp = 0;                             // joint gain of every leg target, percent
    std::int32_t sp1 = 0;                            // copy of sp, read by nothing
    std::array<std::int32_t, 2> a{};                 // cycles of the unwinding states 4 and 6
    std::int32_t d = 0;                              // +1 while the left leg steps, -1 the right
    bool side = false;                               // leg of the full steps of states 3 and 4
    bool otherside = false;                          // leg of the half step and states 5 and 6
    bool OWalk = false;                              // an unwinding step ended: choose rotSide again
    bool rotSide = false;                            // the rotating leg
    bool rotOtherSide = false;                       // the other leg, read by nothing
    bool _othersideOmni = false, _sideOmni = false;  // read by nothing
    bool sideEnd = false;                            // leg of the last step, read by nothing
    Vector torso;                                    // torso point of the phase, mm
    std::array<Vector, 2> ankle{};                   // ankle points by leg (0 left, 1 right), mm
    Vector myself_pos;                               // the agent's position, m; read by nothing
    InverseKinematic IK;
    std::int32_t count = 0;       // read by nothing
    std::int32_t actionType = 0;  // walk mode: 0 walking, 1 dribbling
    double error = 0;             // degrees: no turning step while the target lies closer to the heading
    double speed = 0;             // ceiling of the joint speed ramp
    Vector v;                     // target, field frame, m
    double p = 0.1;               // joint speed ramp factor
    double turnShare = 0.1;       // of the commanded speed: the turn's share while p is below it
    Vector vec;                   // read by nothing
    double Error = 0;             // read by nothing
    bool lastSide = false;        // leg of the last step, read by nothing
    ActionType type = AT_NONE;    // not used by the gait
    double rot = 0;               // hip yaw-pitch of both legs, degrees: -20 when dribbling
};
