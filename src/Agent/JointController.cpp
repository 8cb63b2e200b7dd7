#include "Agent/JointController.h"

#include <cmath>
#include <limits>

#include "Mathematics/Vector.h"
#include "WorldModel/Joint.h"

namespace {

// Once the same unreached target has been asked for again more than this many
// times in a row, the joint counts as arrived within kRelaxedReach degrees of it.
constexpr std::int32_t kRepeatsBeforeRelaxing = 199;
constexpr double kRelaxedReach = 6.0;      // degrees
constexpr float kRelaxedTolerance = 7.0f;  // degrees, compared with the expected distance

// A speed beyond the limit becomes the limit with the speed's sign.
float capped(float speed, float max) {
    return std::fabs(speed) > max ? static_cast<float>(sign(speed)) * max : speed;
}

}  // namespace

JointController::JointController(Joint* joint) : joint(joint) {}

void JointController::command(float speed) { Angle = std::isfinite(speed) ? speed : 0.0f; }

bool JointController::setAngle(float target, float gain, float error, float max) {
    if (std::isnan(target)) {
        Angle = 0;
        return true;
    }

    const bool repeated = static_cast<double>(target) == preValue;
    if (!repeated) {
        count = 0;
    } else if (count < std::numeric_limits<std::int32_t>::max()) {
        ++count;
    }

    // Distance between the target and where the joint should be at the end of
    // this cycle: the sensed angle plus the speed commanded last cycle.
    const float distance = std::fabs((target - currentAngle) - lastAngle);

    float tolerance = error;
    if (repeated && count > kRepeatsBeforeRelaxing && distance < kRelaxedReach)
        tolerance = kRelaxedTolerance;

    if (tolerance > distance) {
        Angle = 0;
        return true;
    }

    command(capped((gain / 100.0f) * (target - (lastAngle + currentAngle)), max));
    preValue = target;
    return false;
}

bool JointController::fastSetAngle(float target, float max) {
    command(capped(target - (currentAngle + lastAngle), max));
    return true;
}

bool JointController::rotateAngle(float speed, float max) {
    command(speed);
    return !(std::fabs(speed) > max);
}

void JointController::adjustAngles() {
    currentAngle = joint->getAngle();
    lastAngle = Angle;
    Angle = 0;
}
