#include "BasicAction/FeedBack.h"

IsNearFall FeedBack::isNearFall() { return NONE2; }
bool FeedBack::execute() { return true; }
bool FeedBack::fall() { return true; }
