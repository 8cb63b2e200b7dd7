/*
 * Routes each walk command to one of six gait objects. A setter, the overload with arguments,
 * writes the command into its gait and records it in this object without running anything; the
 * overload without arguments then runs that gait once and passes on its result. The setter
 * therefore has to come first.
 */
#include "BasicAction/Walk.h"

#include "BasicAction/BackWalk.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/OmniBackWalk.h"
#include "BasicAction/OmniSideWalk.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/SideWalk.h"

Walk::Walk() {
    _forWalk = std::make_unique<ForWalk>();
    _backWalk = std::make_unique<BackWalk>();
    _sideWalk = std::make_unique<SideWalk>();
    _omniSideWalk = std::make_unique<OmniSideWalk>();
    _omniBackWalk = std::make_unique<OmniBackWalk>();
    _omniWalk = std::make_unique<OmniWalk>();
}

// Defaulted here and not in the header, because deleting the gaits through their unique_ptr needs
// the complete types, which the header only forward-declares.
Walk::~Walk() = default;

Walk* Walk::forWalk(float forGain, float speed, bool side, bool start) {
    type = AT_FORWALK;
    preForGain = forGain;
    prespeedF = speed;
    preSide = side;
    // Goes into the record only; the gait itself is given the gain, speed and side.
    preStart = start;
    _forWalk->gain = forGain;
    _forWalk->speed = speed;
    _forWalk->side = side;
    return this;
}

// The sign of the gain picks the recorded type: -0.5 gives AT_SIDEWALK_LEFT, while 0.5 and also 0
// give AT_SIDEWALK_RIGHT. The gait receives the signed gain unchanged.
Walk* Walk::sideWalk(float sideGain) {
    // A NaN gain counts as not below 0.
    type = sideGain < 0 ? AT_SIDEWALK_LEFT : AT_SIDEWALK_RIGHT;
    preSideGain = sideGain;
    Gain = sideGain;
    _sideWalk->gain = sideGain;
    return this;
}

Walk* Walk::backWalk(float backGain, float speed) {
    type = AT_BACKWALK;
    preBackGain = backGain;
    Gain = backGain;
    Speed = speed;
    prespeedB = speed;
    _backWalk->gain = backGain;
    _backWalk->speed = speed;
    return this;
}

Walk* Walk::omniWalk(Vector position, float speed, double error, int act) {
    type = AT_OMNIWALK;
    v = position;
    prePosition = position;
    Error = error;
    // The other two steering setters write preError as well, so it holds the tolerance of
    // whichever ran last.
    preError = error;
    Speed = speed;
    prespeedOW = speed;
    preAct = act;
    _omniWalk->v = position;
    _omniWalk->actionType = act;
    _omniWalk->error = error;
    _omniWalk->speed = speed;
    return this;
}

Walk* Walk::omniBackWalk(Vector pos, float Error, float speed) {
    type = AT_OMNIBACKWALK;
    prePos = pos;
    point = pos;
    preError = Error;
    error = Error;
    Speed = speed;
    prespeedOB = speed;
    _omniBackWalk->v = pos;
    _omniBackWalk->error = Error;
    _omniBackWalk->speed = speed;
    return this;
}

Walk* Walk::omniSideWalk(Vector pos, float Error) {
    type = AT_OMNISIDEWALK;
    prePos = pos;
    point = pos;
    preError = Error;
    error = Error;
    _omniSideWalk->v = pos;
    _omniSideWalk->error = Error;
    return this;
}

bool Walk::forWalk() { return _forWalk->execute(); }
bool Walk::sideWalk() { return _sideWalk->execute(); }
bool Walk::backWalk() { return _backWalk->execute(); }
bool Walk::omniWalk() { return _omniWalk->execute(); }
bool Walk::omniBackWalk() { return _omniBackWalk->execute(); }
bool Walk::omniSideWalk() { return _omniSideWalk->execute(); }

// Resets the gaits only: type and the recorded last commands survive.
void Walk::resetVars() {
    _omniWalk->resetVars();
    _omniSideWalk->resetVars();
    _omniBackWalk->resetVars();
    _sideWalk->resetVars();
    _backWalk->resetVars();
    _forWalk->resetVars();
}
