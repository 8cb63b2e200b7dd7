#include "BasicAction/OmniBackWalk.h"

OmniBackWalk::OmniBackWalk() { resetVars(); }
void OmniBackWalk::resetVars() {}
bool OmniBackWalk::execute() { return basicWalk(v, error); }
bool OmniBackWalk::basicWalk(Vector, double) { return false; }
bool OmniBackWalk::step(float, bool) { return false; }
