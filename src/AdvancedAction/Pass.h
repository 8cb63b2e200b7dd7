#pragma once

#include "AdvancedAction/AdvancedAction.h"

// Passing to a teammate, or to the open space ahead.
class Pass : public AdvancedAction {
public:
    bool execute();
    bool selfPassExecute();
    void inIt();
    void resetVars();
};
