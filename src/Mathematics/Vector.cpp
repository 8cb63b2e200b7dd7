/*
 * Computes lengths, distances, angles and in-place arithmetic for three float components. Sums of
 * squares are formed in float and only then widened for the square root; getLength does this for
 * getDistanceTo, getR, getTetha and normalize. Arithmetic with a double goes through four small
 * helpers that widen, compute and round back once per component. setLength and setLengthOnGround
 * normalize first, so a zero vector comes out with NaN components there too.
 */
#include "Mathematics/Vector.h"

#include <cmath>

#include "Mathematics/Converter.h"

Vector::Vector(double vx, double vy, double vz, CoordinateSystem cs) {
    if (cs == SPHERICAL) {
        // The grouping cos(h) * (cos(v) * r) is part of the result's rounding.
        x = static_cast<float>(Converter::cosDeg(vy) * (Converter::cosDeg(vz) * vx));
        // With vx = 10, vy = 90, vz = 0 this gives y = 10, while x is about 2.7e-7 instead of 0
        // because of the short pi.
        y = static_cast<float>(Converter::sinDeg(vy) * (Converter::cosDeg(vz) * vx));
        z = static_cast<float>(Converter::sinDeg(vz) * vx);
    } else {
        x = static_cast<float>(vx);
        y = static_cast<float>(vy);
        z = static_cast<float>(vz);
    }
}

double Vector::getLength() const {
    // The float sum overflows to infinity once a component passes about 1.8e19, and the length is
    // then infinite too.
    const float squares = (x * x + y * y) + z * z;
    return std::sqrt(static_cast<double>(squares));
}

double Vector::getLengthOnGround() const {
    const float squares = x * x + y * y;
    return std::sqrt(static_cast<double>(squares));
}

float Vector::getDistanceTo(const Vector& p) const { return static_cast<float>((*this - p).getLength()); }

float Vector::getDistanceOnGround(const Vector& p) const {
    const float dx = x - p.x;
    const float dy = y - p.y;
    const float squares = dx * dx + dy * dy;
    return static_cast<float>(std::sqrt(static_cast<double>(squares)));
}

double Vector::getSlope() const {
    return Converter::atan2Deg(static_cast<double>(y), static_cast<double>(x));
}

float Vector::getDir() const {
    const float radians = std::atan2(y, x);  // float overload
    // (0, 1) gives 90 and (0, -1) gives -90; the zero vector gives 0, as atan2(0, 0) is 0.
    return static_cast<float>(static_cast<double>(radians) * RAD2DEG);
}

float Vector::getR() const { return static_cast<float>(getLength()); }

float Vector::getTetha() const {
    const double length = getLength();
    if (length == 0)
        return 0;
    // A vector along the z axis gives 0 whichever way it points: (0, 0, -2) yields 0, not pi.
    if (x * x + y * y == 0)
        return 0;
    return static_cast<float>(std::acos(static_cast<double>(z) / length));
}

float Vector::getPhi() const {
    if (getLength() == 0)
        return 0;
    const float squares = x * x + y * y;
    if (squares == 0)
        return 0;
    // The sign of y is lost in the squares: (0, 1) and (0, -1) both give pi / 2. Use getDir where
    // the side matters.
    return std::acos(x / std::sqrt(squares));  // float overloads
}

float Vector::getAngleTo(const Vector& p) const { return (p - *this).getPhi(); }

float Vector::dot(const Vector& p) const { return x * p.x + y * p.y + z * p.z; }

Vector Vector::cross(const Vector& p) const {
    return Vector(y * p.z - z * p.y, z * p.x - x * p.z, x * p.y - y * p.x);
}

// The result is a copy, as with the other compound operators here, so (a += b) += c adds only b to
// a.
Vector Vector::operator+=(const Vector& p) {
    x += p.x;
    y += p.y;
    z += p.z;
    return *this;
}

Vector Vector::operator-=(const Vector& p) {
    x -= p.x;
    y -= p.y;
    z -= p.z;
    return *this;
}

Vector Vector::operator*=(const Vector& p) {
    x *= p.x;
    y *= p.y;
    z *= p.z;
    return *this;
}

namespace {
float scaled(float component, double f) { return static_cast<float>(static_cast<double>(component) * f); }
float divided(float component, double f) { return static_cast<float>(static_cast<double>(component) / f); }
float shifted(float component, double s) { return static_cast<float>(static_cast<double>(component) + s); }
float lowered(float component, double s) { return static_cast<float>(static_cast<double>(component) - s); }
}  // namespace

Vector Vector::operator*(double f) const { return Vector(scaled(x, f), scaled(y, f), scaled(z, f)); }

Vector Vector::operator*=(double f) {
    *this = *this * f;
    return *this;
}

Vector Vector::operator/(double f) const {
    // -0 compares equal to 0 and is caught as well; a NaN divisor is not, and makes the components
    // NaN.
    if (f == 0)
        return *this;
    return Vector(divided(x, f), divided(y, f), divided(z, f));
}

Vector Vector::operator/=(double f) {
    *this = *this / f;
    return *this;
}

Vector Vector::operator+(double s) const { return Vector(shifted(x, s), shifted(y, s), shifted(z, s)); }

Vector Vector::operator+=(double s) {
    *this = *this + s;
    return *this;
}

Vector Vector::operator-(double s) const { return Vector(lowered(x, s), lowered(y, s), lowered(z, s)); }

Vector Vector::operator-=(double s) {
    *this = *this - s;
    return *this;
}

Vector Vector::normalize() {
    // No test for zero length: the zero vector turns into NaN.
    const double length = getLength();
    // The length is taken once, before x changes. Calling divided directly bypasses the zero test
    // of operator/, which would leave a zero vector unchanged.
    x = divided(x, length);
    y = divided(y, length);
    z = divided(z, length);
    return *this;
}

Vector Vector::setLength(double l) {
    normalize();
    *this *= l;
    return *this;
}

Vector Vector::setLengthOnGround(double l) {
    normalize();
    z = 0;
    // For (0, 3, 4) and l = 10 the normalized y is 0.6, so y becomes 6 and not 10.
    x = scaled(x, l);
    y = scaled(y, l);
    return *this;
}

std::ostream& operator<<(std::ostream& out, const Vector& v) {
    return out << "(vector: " << static_cast<double>(v.x) << ", " << static_cast<double>(v.y) << ", "
               << static_cast<double>(v.z) << " )";
}

int sign(double d) {
    if (d > 0)
        return 1;
    if (d < 0)
        return -1;
    return 0;  // either zero, and NaN
}
