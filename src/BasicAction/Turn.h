#pragma once

#include "BasicAction/BasicAction.h"
#include "Mathematics/Vector.h"

// Turning on the spot until the robot faces a field point, turned by a heading offset, within a
// tolerance.
class Turn : public BasicAction {
public:
    Turn();
    // Setter: the point to face, the tolerance and the heading offset, degrees.
    Turn* execute(Vector vec, double Error, double FinalAngle);
    // One cycle; true once the robot faces the point, and from then on until the setter runs again.
    bool execute();
    bool basicTurn(Vector v, double error);
    bool step(float Gain, bool side);
    bool endStep();
    void resetVars();

    double finalAngle = 0;  // heading offset, degrees
    double error = 1.0;     // tolerance, degrees
    Vector v;               // point to face, field frame, m
    ActionType type = AT_NONE;
    int ak = 1;  // nonzero once the turn has been reported done
};
