#include "AdvancedAction/Mark.h"

bool Mark::execute() { return false; }
void Mark::inIt() {}
void Mark::resetVars() {}
