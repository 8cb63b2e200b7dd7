#pragma once

#include "BasicAction/BasicAction.h"
#include "Utilities/Types.h"

// The kicks: the standard kick with the foot on the ball's side, and the second kick of the set
// plays, each a stage machine stepped once a cycle.
class Kick : public BasicAction {
public:
    Kick();
    // Setters: side is the kicking leg (true right).
    Kick* unstable(bool _side);
    Kick* unstable1(bool _side);
    Kick* execute(bool _side);
    // Executors; true in the cycle in which the kick has ended.
    bool unstable();
    bool unstable1();
    bool execute(KickMood km, KickMood k);
    // Chooses the kicking leg from the side on which the ball lies and returns it.
    bool detectFoot();
    void detectkick(KickMood& km, KickMood& k);
    bool gotoside();
    bool sideKick();
    void resetVars();

    ActionType type = AT_NONE;
    bool side = true;  // kicking leg
};
