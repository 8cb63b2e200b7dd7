#include "AdvancedAction/GoToBall.h"

bool GoToBall::common(Vector, float, float) { return false; }
bool GoToBall::execute(Vector, float, float, bool) { return false; }
bool GoToBall::execute1(Vector, float, float, bool) { return false; }
void GoToBall::resetVars() {
    GTBstate = 1;
    GTBallState = state = st = 0;
}
