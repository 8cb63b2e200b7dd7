#pragma once

#include "AdvancedAction/AdvancedAction.h"

// Taking the ball towards the centre of the opponents' goal.
class GoToGoal : public AdvancedAction {
public:
    bool execute();
    void resetVars();
};
