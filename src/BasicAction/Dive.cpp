#include "BasicAction/Dive.h"

Dive::Dive() { resetVars(); }
Dive* Dive::execute(int side, double _fCycle, bool rotateSide) {
    type = AT_DIVE;
    inAction = AT_DIVE;
    Side = side;
    RotateSide = rotateSide;
    fCycle = static_cast<int>(_fCycle);
    return this;
}
bool Dive::execute() { return false; }
void Dive::resetVars() {
    diveState = 0;
    freezeCycle = 0;
    finish = false;
}
