#pragma once

#include "drill/Session.h"

namespace drill {

// One of the straight gaits, commanded as a behaviour would, every cycle.
struct StraightGait {
    const char* name;
    bool sideways;  // named along the robot's y axis rather than its x axis
    float sign;     // +1: the named way is +x (forward) or +y (left); -1 the opposite
    bool (*cycle)(Walk& walk);
};

// forward (gain 1), backward (gain -1), left (sideways gain 1), right (sideways gain -1).
const StraightGait& forwardGait();
const StraightGait& backwardGait();
const StraightGait& leftGait();
const StraightGait& rightGait();

// Where a walk took the robot, in the frame it started in.
struct WalkResult {
    double named = 0;      // m along the way the gait is named
    double off = 0;        // m across it (+ to the named way's left)
    double turn = 0;       // degrees the heading changed, counter-clockwise
    double direction = 0;  // degrees of the displacement against the start heading
    bool fell = false;
};

// The trainer stands the robot at the start pose, the stance is taken, the gaits are reset and the
// gait runs for the given cycles or until the robot falls.
WalkResult walkStraight(Session& session, const StraightGait& gait, int cycles);

// How far the torso moved from one pose to the other, in the first pose's frame, against the way
// the gait is named (fell is false).
WalkResult displacement(const TorsoPose& from, const TorsoPose& to, const StraightGait& gait);

}  // namespace drill
