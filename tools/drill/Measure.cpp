#include "drill/Measure.h"

#include "Mathematics/Degree.h"

#include <cmath>

namespace drill {

namespace {

// A standing robot's torso is upright at about 0.38 m; lying, it is at about 0.1 m.
constexpr float fallenUpright = 0.5f;  // cosine of the torso's tilt: 60 degrees
constexpr float fallenHeight = 0.2f;   // m

}  // namespace

double positionError(const Pose& belief, const Pose& truth) {
    return std::hypot(static_cast<double>(belief.x) - truth.x, static_cast<double>(belief.y) - truth.y);
}

double headingError(const Pose& belief, const Pose& truth) {
    return std::fabs(Degree::getDeltaAngle(belief.heading, truth.heading));
}

bool fallen(const TorsoPose& torso) { return torso.upright < fallenUpright || torso.z < fallenHeight; }

}  // namespace drill
