#include "AdvancedAction/Clear.h"

bool Clear::execute(Vector, Vector) { return true; }
void Clear::inIt() {}
void Clear::resetVars() {}
