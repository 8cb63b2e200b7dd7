#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Kicking the ball away from the own goal.
class Clear : public AdvancedAction {
public:
    bool execute(Vector p2, Vector reachPoint);
    void inIt();
    void resetVars();
};
