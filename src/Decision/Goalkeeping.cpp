#include "Decision/Decision.h"

// Goalkeeping. Not built yet: the goalkeeper has nothing to do, so it only holds what the play
// mode's beam and stance gave it.

void Decision::goalie() {
    if (!doPreProcess())
        chaseBall();
}

bool Decision::doPreProcess() { return false; }

bool Decision::chaseBall() { return false; }

bool Decision::standUpGoalie() { return false; }
