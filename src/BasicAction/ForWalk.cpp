#include "BasicAction/ForWalk.h"

ForWalk::ForWalk() { resetVars(); }
void ForWalk::resetVars() {
    gain = speed = 1.0f;
    side = true;
}
bool ForWalk::execute() { return basicWalk(gain, side); }
bool ForWalk::basicWalk(float, bool) { return false; }
bool ForWalk::step(float, bool) { return false; }
