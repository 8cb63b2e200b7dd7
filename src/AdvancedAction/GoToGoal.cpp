#include "AdvancedAction/GoToGoal.h"

bool GoToGoal::execute() { return false; }
void GoToGoal::resetVars() {}
