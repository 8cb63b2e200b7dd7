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
// The gap between the two feet on the ground, each taken as its box's footprint (footLength along
// its heading, footWidth across): the largest separation along the boxes' four edge directions,
// which is the distance between them when they lie side by side; negative when they overlap, by
// the depth of the overlap.
double feetGap(const Feet& feet);

constexpr double footLength = 0.16;  // m, the foot box of the robot types without toes
constexpr double footWidth = 0.08;   // m

}  // namespace drill
