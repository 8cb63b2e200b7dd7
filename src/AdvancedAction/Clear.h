#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// The two kick targets of a clearance and which one to kick at, pure functions of their
// arguments.
namespace clearing {

struct Candidates {
    Vector firstPoint;   // m, z = 0
    Vector secondPoint;  // m, z = 0
    // The larger x is kicked at, not the point farther from self: the line from the fastest
    // player to the ball runs along x, or the candidates' line passes the own goal mouth.
    bool a = false;
};

// The candidates 0.5 m behind and ahead of the ball in x on the line perpendicular to the line
// from the fastest player's position to the ball (through that line's crossing of x = 0).
Candidates candidates(const Vector& fastest, const Vector& ball);
// The candidate with the larger x when `a` is set, else the one farther from self.
Vector dirPoint(const Candidates& c, const Vector& self);

}  // namespace clearing

// Kicking the ball away from the own goal.
class Clear : public AdvancedAction {
public:
    // One cycle: the kick target from the fastest player's position p2 and the ball, handed to
    // going to a kicking position. reachPoint is not used. Always true.
    bool execute(Vector p2, Vector reachPoint);
    void inIt();
    void resetVars();

    Vector selfPos;  // field frame, m
    Vector ballPos;  // m
};
