#pragma once

#include <array>
#include <cstdint>

#include "BasicAction/BasicAction.h"
#include "Mathematics/Vector.h"

// The forward steering walk: walks towards a field point and turns the body towards it on the way.
class OmniWalk : public BasicAction {
public:
    OmniWalk();
    void resetVars();
    // One cycle: reads the "omniWalk" profile and runs the step scheduler; true once per pair of steps.
    bool execute();
    bool basicWalk(Vector v, double error);
    bool step(float Gain, bool side);

    std::array<double, 4> RotZ{};               // hip yaw-pitch per phase of a turning step, degrees
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // mm
    std::array<double, 4> Xankle{};             // swing per phase, mm
    std::int32_t actionType = 0;                // walk mode: 0 walking, 1 dribbling
    double error = 0;                           // degrees: no turning step while the target lies closer
    double speed = 0;                           // ceiling of the joint-speed ramp
    Vector v;                                   // target, field frame, m
};
