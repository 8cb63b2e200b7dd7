#pragma once

#include "BasicAction/BasicAction.h"
#include "Mathematics/Vector.h"

// The sideways steering walk: walks sideways towards a field point, turning on the way.
class OmniSideWalk : public BasicAction {
public:
    OmniSideWalk();
    void resetVars();
    bool execute();
    bool basicWalk(Vector v, double error);
    bool step(float Gain, bool side);

    Vector v;          // target, field frame, m
    double error = 0;  // degrees
};
