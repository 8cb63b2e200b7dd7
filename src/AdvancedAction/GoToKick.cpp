#include "AdvancedAction/GoToKick.h"

bool GoToKick::execute(Vector) { return false; }
bool GoToKick::gtkomni(Vector, double) { return false; }
void GoToKick::resetVars() {}
