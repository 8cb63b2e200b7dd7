#pragma once

#include "BasicAction/BasicAction.h"

// The goalkeeper's dive: a fall forward (side 0) or to one side (side -1 or +1), then a stay on the
// ground for a given number of cycles, after which the dive reports that it has finished.
//
// The side dive swaps the legs' solved poses and rolls both ankles to topple the robot, and waits
// for the fall before it counts the cycles down. A robot that does not topple would wait for ever:
// after kSideFallLimit cycles of waiting the dive ends as if it had finished. While either dive
// stays down every joint goes slowly towards 0, so that the robot lies flat, ready to get up.
class Dive : public BasicAction {
public:
    // Cycles spent down so far, shared by every dive; cleared by construction and resetVars.
    static inline int freezeCycle = 0;
    // Cycles the side dive waits for the fall before it gives up: twice what the real server's
    // robot takes from the dive's start until the accelerometer shows it lying (71 cycles).
    static constexpr int kSideFallLimit = 150;

    Dive();
    // Setter: side 0 front dive, -1 or +1 side dive; _fCycle the cycles to stay down.
    Dive* execute(int side, double _fCycle, bool rotateSide);
    // One stage a cycle; true in the cycle in which the stay-down time has elapsed.
    bool execute();
    bool getFinish() const { return finish; }
    void resetVars();

    int diveState = 0;  // stage 0-2
    int counter = 0;    // read by nothing
    int fCycle = 0;     // cycles to stay down
    int Side = 0;       // 0 front dive, -1 or +1 side dive
    bool finish = false;
    bool RotateSide = false;
    ActionType type = AT_NONE;
    int fallWait = 0;  // cycles the side dive has waited for the fall

private:
    bool front();
    bool toSide();
    bool otherSide();
    // Stage 2 of either dive: stay down, then finish.
    bool stayDown();
    bool finished();
};
