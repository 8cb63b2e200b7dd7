#include "BasicAction/Kick.h"

Kick::Kick() = default;
Kick* Kick::unstable(bool _side) {
    type = AT_UNSTABLE_KICK;
    side = _side;
    return this;
}
Kick* Kick::unstable1(bool _side) {
    type = AT_UNSTABLE1_KICK;
    side = _side;
    return this;
}
Kick* Kick::execute(bool _side) {
    type = AT_KICK;
    side = _side;
    return this;
}
bool Kick::unstable() { return false; }
bool Kick::unstable1() { return false; }
bool Kick::execute(KickMood, KickMood) { return false; }
bool Kick::detectFoot() { return side; }
void Kick::detectkick(KickMood& km, KickMood& k) {
    km = CLOSE_X;
    k = CLOSE_Y;
}
bool Kick::gotoside() { return false; }
bool Kick::sideKick() { return false; }
void Kick::resetVars() { side = true; }
