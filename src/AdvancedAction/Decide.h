#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// The walk planner: estimates how many cycles each way of reaching a point would take, keeps the
// cheapest plan until the target moves, runs its turn and walk phases through the arbiter, and at
// the target turns to face a second point.
class Decide : public AdvancedAction {
public:
    Decide();
    // One planner cycle; true in the final facing state once the turn reports done.
    bool find(Vector pos_toGo, Vector posToRot, int cyl, double error);
    void resetVars();
    bool end(Vector pos_toGo, Vector posToRot);
    double fast(Vector pos_toGo);
};
