#pragma once

#include <cstdint>

#include "AdvancedAction/AdvancedAction.h"

// Taking the ball towards the centre of the opponents' goal: behind the ball facing the goal, a
// stance reset, then dribbling.
class GoToGoal : public AdvancedAction {
public:
    GoToGoal() { resetVars(); }
    // One cycle; true once the agent stands within 0.2 m of the goal's centre.
    bool execute();
    void resetVars();

    std::int32_t GTGstate = 1;     // read by nothing
    std::int32_t GTGoalState = 0;  // read by nothing
    // 0 approach, 1 stance reset, 3 dribble; the reset leaves it as it is.
    std::int32_t state = 0;
    std::int32_t st = 0;  // read by nothing
};
