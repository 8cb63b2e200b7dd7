#pragma once

#include <cstdint>

#include "BasicAction/BasicAction.h"

// Getting up after a fall: from the front, from the back, and from a side (rolled onto the back
// first, then up from the back). Each is a fixed sequence of keyframe stages that persists across
// cycles; a stage drives its joint targets and moves on when they have arrived, and the last stage
// takes the plain stance.
class StandUp : public BasicAction {
public:
    // Setters: choose the sequence the arbiter runs next.
    StandUp* front();
    StandUp* back();
    StandUp* flip();
    // Executors, one cycle each; true when the robot stands in the stance (front, back) or lies
    // on its back (flip, which then leaves type at AT_STANDUP_BACK).
    bool init_front();
    bool init_back();
    bool init_flip();
    // Clears the stage variables that belong to actionType; AT_ALL clears every sequence's.
    void resetVars(ActionType actionType);

    std::int32_t standUpBState = 0;  // stage of the get-up from the back, 0..5
    std::int32_t type0 = 0;          // read by nothing
    std::int32_t type1 = 0;          // read by nothing
    std::int32_t flipState = 0;      // stage of the roll onto the back, 0..1
    std::int32_t counter = 0;        // cycles in the current timed stage of the get-up from the front
    std::int32_t standUpFState = 0;  // stage of the get-up from the front, 0..4
    ActionType type = AT_NONE;
};
