#pragma once

#include "drill/Pose.h"
#include "drill/Session.h"

namespace drill {

// The steering walks a trial can command, as the walk planner commands them.
enum class SteeringWalk { forward, backward, sideways };

// One walk of the drill's player from a pose to a target point, both in its own team's frame.
struct WalkTrial {
    SteeringWalk walk = SteeringWalk::forward;
    Pose start;
    float targetX = 0.0f;  // m
    float targetY = 0.0f;  // m
};

// How it went, from the ground truth.
struct TrialResult {
    bool fell = false;
    bool arrived = false;  // the player believed itself at the target before the time ran out
    bool settled = false;  // the stance was reached afterwards and held for a second
    double seconds = 0.0;  // game time from the first step to the arrival (or to the fall, or the limit)
    double errorM = 0.0;   // true ground distance from the target once stopped and settled
    double turnDeg = 0.0;  // size of the true heading change from the start to the end
};

// The trainer places the player at the start; the walk then runs through the action arbiter, as
// the planner commands it, until the player believes itself within arrivedWithin of the target, it
// falls, or the time limit passes. Then the arbiter takes the stance (at most 6 s), and the player
// holds it for a second.
TrialResult runWalkTrial(Session& session, const WalkTrial& trial);

}  // namespace drill
