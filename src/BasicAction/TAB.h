#pragma once

#include "BasicAction/BasicAction.h"
#include "Mathematics/Vector.h"

// Turning around the ball: turns until the robot faces a point while stepping sideways in the
// direction of the turn, so that it circles whatever lies in front of it.
class TAB : public BasicAction {
public:
    TAB();
    // Setter: the point to face and the tolerance, degrees.
    TAB* execute(Vector v, double error);
    // One cycle; true when the robot faces the point within the tolerance at a decision point.
    bool execute();
    bool basicWalk(Vector v, double error);
    bool step(float Gain, bool side);
    void resetVars();

    Vector vec;        // point to face, field frame, m
    double Error = 0;  // tolerance, degrees
    ActionType type = AT_NONE;
};
