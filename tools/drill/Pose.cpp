/*
 * Turns a pose half a turn about the origin: (3, 1) becomes (-3, -1).
 */
#include "drill/Pose.h"

#include "Mathematics/Degree.h"

namespace drill {

namespace {

constexpr float halfTurn = 180.0f;  // degrees

}  // namespace

Pose mirrored(const Pose& pose) {
    return {-pose.x, -pose.y, Degree::normalizeAngle(pose.heading + halfTurn)};
}

}  // namespace drill
