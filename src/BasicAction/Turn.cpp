#include "BasicAction/Turn.h"

Turn::Turn() { resetVars(); }
Turn* Turn::execute(Vector vec, double Error, double FinalAngle) {
    finalAngle = FinalAngle;
    type = AT_TURN;
    error = Error;
    v = vec;
    ak = 0;
    return this;
}
bool Turn::execute() { return true; }
bool Turn::basicTurn(Vector, double) { return true; }
bool Turn::step(float, bool) { return false; }
bool Turn::endStep() { return false; }
void Turn::resetVars() {
    finalAngle = 0;
    error = 1.0;
    v = Vector();
    ak = 1;
}
