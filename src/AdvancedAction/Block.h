#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Stepping into the path of the opponent who reaches the ball first: the block point lies on the
// line from that opponent's reach point R to an aim point T in front of the own goal, where the
// agent meets that line soonest. At the block point, facing the ball, the agent commits: it stands
// still while two class-wide counters run down.
class Block : public AdvancedAction {
public:
    // Class-wide count-downs of a committed block, -1 at program start; a commit sets them to
    // cyclesAfter and 7, and the field-player roles count them down by one every cycle.
    static inline int blockCountDown = -1;
    static inline int doBlockCD = -1;

    Block();
    // The block point, or (1000, 1000, 1000) when no opponent can reach the ball. Reads the fields
    // inIt refreshes.
    Vector getBlockPos();
    // The main block: true when it walked or committed this cycle.
    bool realBlockExecute();
    // Holds a committed block, or blocks as the side's designated blocker: true when it walked or
    // committed this cycle.
    bool extraBlockExecute();
    void inIt();
    void resetVars();

    // The aim point T for the opponent's reach point R (m): on the line x = -14.5 in front of the
    // goal, or 2.5 m behind R in x when R lies wide.
    static Vector aimPoint(const Vector& reach);
    // The block point for reach point R, the agent at (selfX, selfY) moving by selfVelocity, and
    // the ball (m). A reach point at or behind the goal line gives (-14.5, R.y).
    static Vector blockPoint(const Vector& reach, double selfX, double selfY, const Vector& ball,
                             const Vector& selfVelocity);

    int cyclesAfter = 6;       // cycles a committed block lasts
    double firstLimit = 8.0;   // m
    double secondLimit = 9.0;  // m: farther from the block point, numbers up to 6 do not block
    Vector ballPos;            // field frame, m
    Vector ballVel;
    Vector selfPos;  // field frame, m
    int unum = 0;    // Agent/Public/UniformNumber
    double selfX = 0;
    double selfY = 0;
    bool ourSide = false;  // the own team's row of the player table

private:
    // Where the fastest opponent meets the ball; false when no opponent reaches it.
    bool fastestOpponentReach(Vector& reach);
    // At the block point facing the ball: commit; otherwise walk there. True.
    bool approachOrCommit(const Vector& point);
};
