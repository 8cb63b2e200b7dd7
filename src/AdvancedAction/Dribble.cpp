#include "AdvancedAction/Dribble.h"

bool Dribble::execute(Vector) { return false; }
bool Dribble::dribble(Vector, double) { return false; }
void Dribble::inIt() {}
void Dribble::resetVars() {}
