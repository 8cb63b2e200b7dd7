#include "AdvancedAction/GoToPoint.h"

GoToPoint::GoToPoint() { resetVars(); }
bool GoToPoint::gtpDecide(Vector, Vector, double, double) { return false; }
bool GoToPoint::zelvat(Vector, Vector, double, double) { return false; }
bool GoToPoint::execute(Vector, float) { return false; }
void GoToPoint::resetVars() {}
