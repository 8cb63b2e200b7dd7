#include "AdvancedAction/Block.h"

Vector Block::getBlockPos() { return Vector(1000.0f, 1000.0f, 1000.0f); }
bool Block::realBlockExecute() { return false; }
bool Block::extraBlockExecute() { return false; }
void Block::inIt() {}
void Block::resetVars() {}
