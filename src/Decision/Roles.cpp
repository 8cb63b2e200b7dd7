#include "Decision/Decision.h"

// The field-player roles and their support positions. Not built yet: each role does nothing and
// each positioning reports done, so the players stand in the set plays their roles would play.

void Decision::attack() {}

void Decision::halfBack() {}

void Decision::defence() {}

bool Decision::protectGoal() { return true; }

bool Decision::defencePositioning() { return true; }

bool Decision::attackPositioning() { return true; }

bool Decision::halfBackPositioning() { return true; }
