#pragma once

#include <memory>

#include "Mathematics/Vector.h"
#include "Utilities/Types.h"

class BackWalk;
class ForWalk;
class OmniBackWalk;
class OmniSideWalk;
class OmniWalk;
class SideWalk;

// The one way the behaviours command the six gaits. A setter stores the command in the gait that
// runs it and keeps a copy of the last command of each kind, from which the arbiter issues it again
// while a walk has to finish its step; an executor runs its gait for one cycle.
class Walk {
public:
    Walk();
    ~Walk();
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    Walk* forWalk(float forGain, float speed, bool side, bool start);
    Walk* sideWalk(float sideGain);
    Walk* backWalk(float backGain, float speed);
    // act is the walk mode: 0 walking, 1 dribbling.
    Walk* omniWalk(Vector position, float speed, double error, int act);
    Walk* omniBackWalk(Vector pos, float Error, float speed);
    Walk* omniSideWalk(Vector pos, float Error);

    bool forWalk();
    bool sideWalk();
    bool backWalk();
    bool omniWalk();
    bool omniBackWalk();
    bool omniSideWalk();

    // Back to the start of a walk: every gait's resetVars, so that no walk resumes mid-step.
    void resetVars();

    std::unique_ptr<SideWalk> _sideWalk;
    std::unique_ptr<ForWalk> _forWalk;
    std::unique_ptr<BackWalk> _backWalk;
    std::unique_ptr<OmniWalk> _omniWalk;
    std::unique_ptr<OmniBackWalk> _omniBackWalk;
    std::unique_ptr<OmniSideWalk> _omniSideWalk;
    Vector point;          // target of the last backward or sideways steering command
    double error = 0;      // tolerance of the last backward or sideways steering command, degrees
    float preForGain = 0;  // last forward command
    float preSideGain = 0;
    float preBackGain = 0;
    double preError = 0;  // tolerance of the last steering command of any kind, degrees
    double preAngle = 0;
    Vector prePosition;  // target of the last forward steering command
    Vector prePos;       // target of the last backward or sideways steering command
    bool preSide = false;
    bool preStart = false;
    ActionType type = AT_NONE;  // kind of the last command
    float Speed = 0;
    float prespeedF = 0;
    float prespeedB = 0;
    float prespeedOW = 0;
    float prespeedOB = 0;
    bool sideEnd = false;
    Vector v;  // target of the last forward steering command
    float Gain = 0;
    bool Side = false;
    bool Start = false;
    double Error = 0;  // tolerance of the last forward steering command, degrees
    double Angle = 0;
    int preAct = 0;  // walk mode of the last forward steering command
};
