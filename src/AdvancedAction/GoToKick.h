#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Getting behind the ball facing a target, then creeping up to it and kicking it towards the target.
class GoToKick : public AdvancedAction {
public:
    bool execute(Vector v);
    bool gtkomni(Vector t, double error);
    void resetVars();
};
