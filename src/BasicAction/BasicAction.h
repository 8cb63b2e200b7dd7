#pragma once

#include <cstdint>

#include "Utilities/Types.h"

class Agent;

// The base of every motion skill and, through AdvancedAction, of the tactical actions.
//
// Skill protocol: a setter stores a command in the skill, sets the skill's own `type` and returns
// the skill; the action arbiter then runs the skill's one-cycle executor, which sets joint targets
// through the agent's limb operations and returns true when the skill has finished or stands where
// another action may take over. `resetVars` puts a skill back into its start state without moving
// the robot.
class BasicAction {
public:
    // The one agent of the process: set by the entry point after the agent is built, read-only
    // afterwards. Tests point it at their own agent.
    static inline Agent* agent = nullptr;
    // The stance, get-up or dive skill last started; written by those skills, read by nothing.
    static inline ActionType inAction = AT_NONE;

    ActionType actionType = AT_NONE;  // the arbiter's record of an action; the skills keep their own `type`
    std::int32_t velim = 0;           // read by nothing
};
