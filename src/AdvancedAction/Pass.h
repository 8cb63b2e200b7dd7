#pragma once

#include <vector>

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// One pass candidate: from where to where, who meets the ball, when and where.
struct Way {
    Way() = default;
    // reachCycle is truncated to whole cycles; length and value follow from the two points.
    Way(Vector mabda, Vector maghsad, Vector reachPoint, double reachCycle, int maghsadNum);
    Way(const Way& other) = default;
    // Copies the points, the reach cycle, the receiver and the value; the length is taken anew from
    // the copied points.
    Way& operator=(const Way& other);

    double length = 0;      // m from mabdaPos to maghsadPos
    int maghsadNumber = 0;  // the receiver's uniform number
    Vector maghsadPos;      // the pass target, m
    Vector mabdaPos;        // the pass origin, m
    int reachCycle = 0;     // cycles until the receiver meets the ball
    Vector reachPoint;      // where it meets the ball, m
    double value = 0;       // the length for a pass forward (in x), minus the length backward
};

// Passing: to the teammate for whom the longest forward pass is still received by a teammate
// first, kicked through the approach to a kicking position; without one, the ball played ahead to
// the agent itself towards the opponents' goal, then followed.
class Pass : public AdvancedAction {
public:
    // 0 while the self-pass kick is to be made, 1 while the agent follows the kicked ball.
    static inline double goAfter = 0.0;

    Pass();
    // One cycle: true when it approached a kick or played the self-pass, false with nothing to do.
    bool execute();
    // One cycle of the self-pass: the kick, then following the ball; true.
    bool selfPassExecute();
    void inIt();
    void resetVars();

    Vector selfPos;  // field frame, m
    Vector ballPos;
    int unum = 0;          // Agent/Public/UniformNumber
    bool ourSide = false;  // the own team's row of the player table
    // The candidates of the current call (emptied at its start); room for a whole team is kept.
    std::vector<Way> passModels;
    Way selfWay;  // the self-pass in progress
};
