#pragma once

#include "AdvancedAction/AdvancedAction.h"
#include "Mathematics/Vector.h"

// Stepping into the path of the opponent who reaches the ball first.
class Block : public AdvancedAction {
public:
    // Class-wide count-downs of a committed block; the field-player roles count them down.
    static inline int blockCountDown = -1;
    static inline int doBlockCD = -1;

    Vector getBlockPos();
    bool realBlockExecute();
    bool extraBlockExecute();
    void inIt();
    void resetVars();
};
