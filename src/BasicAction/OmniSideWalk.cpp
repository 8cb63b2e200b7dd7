#include "BasicAction/OmniSideWalk.h"

OmniSideWalk::OmniSideWalk() { resetVars(); }
void OmniSideWalk::resetVars() {}
bool OmniSideWalk::execute() { return basicWalk(v, error); }
bool OmniSideWalk::basicWalk(Vector, double) { return false; }
bool OmniSideWalk::step(float, bool) { return false; }
