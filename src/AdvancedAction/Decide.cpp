#include "AdvancedAction/Decide.h"

Decide::Decide() { resetVars(); }
bool Decide::find(Vector, Vector, int, double) { return false; }
void Decide::resetVars() {}
bool Decide::end(Vector, Vector) { return false; }
double Decide::fast(Vector) { return 0; }
