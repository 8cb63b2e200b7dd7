#pragma once

#include "BasicAction/BasicAction.h"

// The sideways straight gait: left for a negative gain, right otherwise.
class SideWalk : public BasicAction {
public:
    SideWalk();
    void resetVars();
    // One cycle: reads the "sideWalk" profile and runs the scheduler; true after every second step.
    bool execute();
    bool basicWalk(float sideGain);
    bool step(float gain, bool side);

    float gain = 1.0f;  // signed step gain of the last command
};
