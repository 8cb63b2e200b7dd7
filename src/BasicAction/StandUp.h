#pragma once

#include <cstdint>

#include "BasicAction/BasicAction.h"

// Getting up after a fall: from the front, from the back, and from a side (rolled onto the back
// first, then up from the back).
class StandUp : public BasicAction {
public:
    // Setters: choose the sequence the arbiter runs next.
    StandUp* front();
    StandUp* back();
    StandUp* flip();
    // Executors, one cycle each; true when the robot stands in the stance (front, back) or lies
    // on its back (flip).
    bool init_front();
    bool init_back();
    bool init_flip();
    // Clears the stage variables that belong to actionType (AT_ALL clears every sequence's).
    void resetVars(ActionType actionType);

    ActionType type = AT_NONE;
};
