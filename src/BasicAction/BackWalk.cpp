#include "BasicAction/BackWalk.h"

BackWalk::BackWalk() { resetVars(); }
void BackWalk::resetVars() { gain = speed = 1.0f; }
bool BackWalk::execute() { return basicWalk(gain, true); }
bool BackWalk::basicWalk(float, bool) { return false; }
bool BackWalk::step(float, bool) { return false; }
