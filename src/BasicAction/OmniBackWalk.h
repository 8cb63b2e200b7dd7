#pragma once

#include <array>

#include "BasicAction/BasicAction.h"
#include "Mathematics/Vector.h"

// The backward steering walk: walks backward towards a field point, turning on the way.
class OmniBackWalk : public BasicAction {
public:
    OmniBackWalk();
    void resetVars();
    bool execute();
    bool basicWalk(Vector v, double error);
    bool step(float Gain, bool side);

    std::array<double, 4> RotZ{};               // degrees per phase
    double Xtorso = 0, Ytorso = 0, Ztorso = 0;  // mm
    std::array<double, 4> Xankle{};             // mm per phase
    Vector v;                                   // target, field frame, m
    double error = 2.0;                         // degrees
    double speed = 1.0;                         // ceiling of the joint-speed ramp
};
