#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Going behind the ball so that it lies between the agent and a point.
class GoToBall : public AdvancedAction {
public:
    bool common(Vector pos, float error, float dis);
    bool execute(Vector pos, float error, float dis, bool go);
    bool execute1(Vector pos, float error, float dis, bool go);
    void resetVars();

    int GTBstate = 1;
    int GTBallState = 0;
    int state = 0;
    int st = 0;
};
