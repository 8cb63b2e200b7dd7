#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Going behind the ball so that it lies between the agent and a point: a spot just behind the ball
// on the line from the point through the ball, reached by turning, side steps, back steps and a
// steering walk (execute, and its variant execute1 on the server's ball position), or by the
// approach of going to a point (common).
class GoToBall : public AdvancedAction {
public:
    // The approach of going to a point to the ball, then turning around it until pos is faced.
    bool common(Vector pos, float error, float dis);
    // One cycle; true when the agent stands behind the ball within dis of it (on the ground) facing
    // pos within error degrees, or, with go, when the steering walk has brought it within dis.
    bool execute(Vector pos, float error, float dis, bool go);
    // The variant on the server's ball position; true once the spot is within dis.
    bool execute1(Vector pos, float error, float dis, bool go);
    void resetVars();

    // The spot behind the ball and what it is chosen from, for pos, the ball and the agent
    // (field frame, m): the spot lies `length` behind the ball, away from pos.
    struct Geometry {
        Vector point;   // pos - ball
        Vector equal;   // (pos + myself) - ball
        Vector face;    // at x = pos.x on the line through myself and equal
        float degree;   // degrees off the heading to face, unsigned
        float slope;    // degrees: the direction of point turned by a quarter
        int factor;     // the sign of slope, +1 for 0
        Vector sincos;  // the unit vector from the spot to the ball
        Vector good;    // the spot
        float dist;     // m on the ground from myself to the spot
    };
    Geometry geometry(const Vector& pos, const Vector& ball, const Vector& myself, double length);

    int GTBstate = 1;  // the movement of the last call: 1 turn, 2 and 3 side steps, 4 back steps, 5 walk
    int GTBallState = 0;
    int state = 0;
    int st = 0;
    // 2 after a movement of 1 to 4, back to 1 by the rules of execute and execute1; resetVars
    // leaves them.
    int coefficient = 1;
    int zarib = 1;
};
