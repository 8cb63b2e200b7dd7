#pragma once

#include "BasicAction/BasicAction.h"

// The goalkeeper's dive: a fall forward (side 0) or to one side (side -1 or +1), then a stay on the
// ground for a given number of cycles.
class Dive : public BasicAction {
public:
    // Cycles spent down so far, shared by every dive; cleared by construction and resetVars.
    static inline int freezeCycle = 0;

    Dive();
    Dive* execute(int side, double _fCycle, bool rotateSide);
    // One stage a cycle; true in the cycle in which the stay-down time has elapsed.
    bool execute();
    bool getFinish() const { return finish; }
    void resetVars();

    int diveState = 0;
    int fCycle = 0;  // cycles to stay down
    int Side = 0;    // 0 front dive, -1 or +1 side dive
    bool finish = false;
    bool RotateSide = false;
    ActionType type = AT_NONE;
};
