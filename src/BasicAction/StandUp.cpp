#include "BasicAction/StandUp.h"

StandUp* StandUp::front() {
    type = AT_STANDUP_FRONT;
    return this;
}
StandUp* StandUp::back() {
    type = AT_STANDUP_BACK;
    return this;
}
StandUp* StandUp::flip() {
    type = AT_FLIP;
    return this;
}
bool StandUp::init_front() { return false; }
bool StandUp::init_back() { return false; }
bool StandUp::init_flip() { return false; }
void StandUp::resetVars(ActionType) {}
