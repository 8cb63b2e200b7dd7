#include "BasicAction/TAB.h"

TAB::TAB() { resetVars(); }
TAB* TAB::execute(Vector v, double error) {
    vec = v;
    type = AT_TURN_AROUND_BALL;
    Error = error;
    return this;
}
bool TAB::execute() { return basicWalk(vec, Error); }
bool TAB::basicWalk(Vector, double) { return true; }
bool TAB::step(float, bool) { return false; }
void TAB::resetVars() {}
