#pragma once

#include "AdvancedAction/AdvancedAction.h"

// Marking the opponents near the ball.
class Mark : public AdvancedAction {
public:
    bool execute();
    void inIt();
    void resetVars();
};
