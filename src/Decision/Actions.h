#pragma once

#include "BasicAction/BasicAction.h"
#include "Utilities/Types.h"

class Agent;
class Dive;
class Kick;
class Reset;
class StandUp;
class TAB;
class Turn;
class Walk;

// The action arbiter: the one way the behaviours run the motion skills from cycle to cycle. A
// request hands over a skill whose setter has just run; the arbiter continues an unfinished action
// of another kind instead, runs an end step after a walk that needs one, or runs the requested
// skill for one cycle, and returns that cycle's done flag.
class Actions {
public:
    // Set by the entry point once the agent exists; read-only afterwards.
    static inline Agent* agent = nullptr;

    bool ChangeAction(Walk* walk);
    bool ChangeAction(Turn* turn);
    bool ChangeAction(TAB* tab);
    bool ChangeAction(Kick* kick);
    bool ChangeAction(Reset* reset);
    bool ChangeAction(Dive* dive);
    bool ChangeAction(StandUp* standUp);
    bool decideChangeAction();
    // One cycle of the return to the forward-walk stance; true once it is reached.
    bool endStep();
    // Stops everything at once: every skill back to its start, every joint towards 0. True.
    bool stopAction(Reset* reset);
    void resetVarsEndStep();
    void action();
    BasicAction getNowAction() const { return NowAction; }
    BasicAction getFormerAction() const { return FormerAction; }

    BasicAction FormerAction;
    bool preAction = true;  // done flag of the running action
    BasicAction NowAction;  // its actionType is the running action's type
    bool endStepIsRequired = false;
    ActionType at = AT_NONE;
    bool checkEnd = false;
};
