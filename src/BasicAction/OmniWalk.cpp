#include "BasicAction/OmniWalk.h"

OmniWalk::OmniWalk() { resetVars(); }
void OmniWalk::resetVars() {}
bool OmniWalk::execute() { return basicWalk(v, error); }
bool OmniWalk::basicWalk(Vector, double) { return false; }
bool OmniWalk::step(float, bool) { return false; }
