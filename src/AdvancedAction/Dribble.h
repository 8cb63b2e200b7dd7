#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Walking the ball towards a target, stepping aside when an opponent would reach its path first.
class Dribble : public AdvancedAction {
public:
    bool execute(Vector target);
    bool dribble(Vector point, double error);
    void inIt();
    void resetVars();
};
