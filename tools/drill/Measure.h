#pragma once

#include "drill/GroundTruth.h"
#include "drill/Pose.h"

namespace drill {

// Ground distance between the believed and the true place, m.
double positionError(const Pose& belief, const Pose& truth);
// Size of the angle between the believed and the true heading, degrees in [0, 180].
double headingError(const Pose& belief, const Pose& truth);
// The torso lies or has sunk: tilted far from the vertical, or low above the ground.
bool fallen(const TorsoPose& torso);

}  // namespace drill
