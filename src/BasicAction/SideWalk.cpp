#include "BasicAction/SideWalk.h"

SideWalk::SideWalk() { resetVars(); }
void SideWalk::resetVars() { gain = 1.0f; }
bool SideWalk::execute() { return basicWalk(gain); }
bool SideWalk::basicWalk(float) { return false; }
bool SideWalk::step(float, bool) { return false; }
