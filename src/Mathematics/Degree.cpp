#include "Mathematics/Degree.h"

#include <cmath>
#include <limits>

#include "Mathematics/Vector.h"

namespace Degree {

namespace {

constexpr double kDegToRad = Vector::DEG2RAD;
constexpr double kRadToDeg = Vector::RAD2DEG;

// Beyond this magnitude the angle is first reduced modulo 360, so that the
// stepping loops below run a few times at most, also where adding 360 no
// longer changes a float. Up to 2^26 every step of the loops is exact in
// float, so the reduction gives the same result as stepping would.
constexpr float kLargeAngleDeg = 3600;

float reduced(float angle) {
    if (!(std::fabs(angle) > kLargeAngleDeg))
        return angle;
    const auto remainder = static_cast<float>(std::fmod(static_cast<double>(angle), 360.0));
    // fmod of a negative multiple of 360 is -0, where stepping ends at +0.
    return remainder == 0 ? 0.0f : remainder;
}

}  // namespace

float sin(float direction) { return static_cast<float>(std::sin(direction * kDegToRad)); }
float cos(float direction) { return static_cast<float>(std::cos(direction * kDegToRad)); }
float tan(float direction) { return static_cast<float>(std::tan(direction * kDegToRad)); }
float cot(float direction) { return static_cast<float>(1.0 / std::tan(direction * kDegToRad)); }

float arcSin(float value) { return static_cast<float>(std::asin(static_cast<double>(value)) * kRadToDeg); }
float arcCos(float value) { return static_cast<float>(std::acos(static_cast<double>(value)) * kRadToDeg); }
float arcTan(float value) { return static_cast<float>(std::atan(static_cast<double>(value)) * kRadToDeg); }

float arcCot(float value) {
    const float reciprocal = 1.0f / value;  // single precision: 0 -> +inf, -0 -> -inf
    return static_cast<float>(std::atan(static_cast<double>(reciprocal)) * kRadToDeg);
}

float arcTan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)) * kRadToDeg);
}

float arcCot2(float y, float x) { return arcTan2(y, x); }

float normalizeAngle(float angle) {
    if (!std::isfinite(angle))
        return std::numeric_limits<float>::quiet_NaN();
    angle = reduced(angle);
    while (angle < -180)
        angle += 360;
    while (angle > 180)
        angle -= 360;
    return angle;
}

float absoluteAngle(float angle) {
    if (!std::isfinite(angle))
        return std::numeric_limits<float>::quiet_NaN();
    angle = reduced(angle);
    while (angle < 0)
        angle += 360;
    while (angle >= 360)
        angle -= 360;
    return angle;
}

float getDeltaAngle(float angle1, float angle2) {
    const float difference = absoluteAngle(angle1) - absoluteAngle(angle2);
    return normalizeAngle(difference);
}

bool isBetween(float angle1, float angle2, float checkAngle) {
    const float a1 = absoluteAngle(angle1);
    const float a2 = absoluteAngle(angle2);
    const float c = absoluteAngle(checkAngle);
    if (a1 == a2)
        return c == a1;
    if (a1 < a2)
        return a1 <= c && c <= a2;
    if (a1 > a2)
        return c >= a1 || c <= a2;  // the arc passes through 0
    return false;                   // an end is NaN
}

}  // namespace Degree
