#pragma once

#include "BasicAction/BasicAction.h"

// The backward straight gait.
class BackWalk : public BasicAction {
public:
    BackWalk();
    void resetVars();
    // One cycle: reads the "backWalk" profile and runs the scheduler; true at the end of every step.
    bool execute();
    bool basicWalk(float backGain, bool side);
    bool step(float gain, bool side);

    float gain = 1.0f;   // step gain of the last command
    float speed = 1.0f;  // ceiling of the joint-speed ramp
};
