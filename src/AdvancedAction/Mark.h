#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// One marking candidate: a teammate and its distance to the marking point.
struct MarkAgent {
    MarkAgent(int unum, double dist) : unum(unum), dist(dist) {}

    int unum;     // the teammate's uniform number
    double dist;  // m to the marking point
};

// Nearer first.
bool compare(MarkAgent a, MarkAgent b);

// Marking the opponents near the ball: for each opponent the teammate nearest to its marking point
// (half a metre from it towards the ball) is its marker; the agent walks to the marking point of
// the first opponent it is the marker of.
class Mark : public AdvancedAction {
public:
    Mark();
    // True when the agent walks to a marking point this cycle.
    bool execute();
    void inIt();
    void resetVars();

    // Whether a teammate d metres from a marking point is in reach of it: within 0.3 m of one of
    // the probe points 0.3, 1.3, ..., 15.3 m along the way (d in [k, k + 0.6] for k = 0 to 15).
    static bool inProbeReach(double d);
    // Whether teammate n at distance d from the marking point may mark, the ball at x ballX (m):
    // not the goalkeeper, its head seen within 0.2 s (the agent itself needs no sighting), in
    // probe reach, nearer than 7 m, and a forward (9 to 11) only for a ball in the own half beyond
    // x = -1 or within 4 m.
    static bool mayMark(int n, double d, bool headFresh, float ballX);

    Vector selfPos;  // field frame, m
    Vector ballPos;
    Vector ballVel;
    int unum = 0;          // Agent/Public/UniformNumber
    bool ourSide = false;  // the own team's row of the player table
};
