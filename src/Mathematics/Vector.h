#pragma once

#include <ostream>
#include <type_traits>

// How the three numbers given to the four-argument Vector constructor are read.
enum CoordinateSystem { CARTESIAN = 0, SPHERICAL = 1 };

// Three single-precision components, a plain value.
//
// Precision rule, kept operation by operation: arithmetic between two vectors
// and every sum of squares is done in float; an operation with a double operand
// widens each component to double, computes in double and stores the result
// back as float; square roots and trigonometry are taken in double unless noted.
class Vector {
public:
    static constexpr double RAD2DEG = 57.29577951308232;     // 180 / pi, full precision
    static constexpr double DEG2RAD = 0.017453292519943295;  // pi / 180, full precision

    float x = 0;
    float y = 0;
    float z = 0;

    Vector() = default;
    Vector(float a, float b, float c) : x(a), y(b), z(c) {}
    // CARTESIAN: (vx, vy, vz). SPHERICAL: vx is a distance, vy the horizontal
    // and vz the vertical angle in degrees (converted with Converter's pi).
    Vector(double vx, double vy, double vz, CoordinateSystem cs);

    void setElements(float a, float b, float c) {
        x = a;
        y = b;
        z = c;
    }
    void setX(float a) { x = a; }
    void setY(float a) { y = a; }
    void setZ(float a) { z = a; }
    float getX() const { return x; }
    float getY() const { return y; }
    float getZ() const { return z; }
    // The zero vector; this vector is not changed.
    Vector zero() const { return Vector(); }

    double getLength() const;
    double getLengthOnGround() const;  // x and y only
    float getDistanceTo(const Vector& p) const;
    float getDistanceOnGround(const Vector& p) const;
    // Direction of the x-y part in degrees through Converter (short pi): can
    // exceed 180 in magnitude by a few millionths of a degree.
    double getSlope() const;
    // Direction of the x-y part in degrees: float atan2, converted with RAD2DEG.
    float getDir() const;
    float getR() const;
    float getTetha() const;                   // radians
    float getPhi() const;                     // radians, in [0, pi], unsigned
    float getAngleTo(const Vector& p) const;  // radians: getPhi of p - this
    float dot(const Vector& p) const;
    Vector cross(const Vector& p) const;

    bool operator==(const Vector& p) const { return x == p.x && y == p.y && z == p.z; }
    bool operator!=(const Vector& p) const { return !(*this == p); }

    Vector operator+(const Vector& p) const { return Vector(x + p.x, y + p.y, z + p.z); }
    Vector operator-(const Vector& p) const { return Vector(x - p.x, y - p.y, z - p.z); }
    Vector operator+=(const Vector& p);
    Vector operator-=(const Vector& p);
    // Component-wise product.
    Vector operator*(const Vector& p) const { return Vector(x * p.x, y * p.y, z * p.z); }
    Vector operator*=(const Vector& p);
    // Also the component-wise product, not a quotient.
    Vector operator/(const Vector& p) const { return *this * p; }

    Vector operator*(double f) const;
    Vector operator*=(double f);
    // Division by exactly 0 (either sign) leaves the vector as it is.
    Vector operator/(double f) const;
    Vector operator/=(double f);
    Vector operator+(double s) const;
    Vector operator+=(double s);
    Vector operator-(double s) const;
    Vector operator-=(double s);

    // Divide this vector by its length, in place; the zero vector becomes NaN.
    Vector normalize();
    // normalize() in place, then scale by l.
    Vector setLength(double l);
    // normalize() (all three components) in place, then z = 0 and x, y scaled
    // by l: the ground length is l only when z was 0.
    Vector setLengthOnGround(double l);
};

static_assert(sizeof(Vector) == 12, "Vector is three floats");
static_assert(std::is_trivially_copyable_v<Vector>, "Vector is a plain value");

// "(vector: x, y, z )" in the stream's current number format.
std::ostream& operator<<(std::ostream& out, const Vector& v);

// 0 for either zero and for NaN, otherwise 1 or -1 (also for infinities).
int sign(double d);
