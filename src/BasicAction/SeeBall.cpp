#include "BasicAction/SeeBall.h"

bool SeeBall::seen() { return false; }
void SeeBall::SeeAll() {}
void SeeBall::lookForBall() {}
