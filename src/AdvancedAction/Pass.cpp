#include "AdvancedAction/Pass.h"

bool Pass::execute() { return false; }
bool Pass::selfPassExecute() { return true; }
void Pass::inIt() {}
void Pass::resetVars() {}
