#pragma once

// A 4x4 homogeneous transform of doubles for the analytical kinematics model:
// a 3x3 rotation block A and a translation column B; the bottom row is
// implicitly (0 0 0 1). Everything here stays in double precision, because the
// model checks its inverse-kinematics candidates by comparing positions to a
// tolerance that single-precision sums would not meet.

#include <array>
#include <stdexcept>

class SingularMatrixInvertionException : public std::runtime_error {
public:
    SingularMatrixInvertionException();
};

class Transform {
public:
    // The zero transform (rotation block and translation all zero).
    Transform() = default;

    static Transform identity();

    double& A(int i, int j) { return rotation[static_cast<std::size_t>(3 * i + j)]; }
    double A(int i, int j) const { return rotation[static_cast<std::size_t>(3 * i + j)]; }
    double& B(int i) { return translation[static_cast<std::size_t>(i)]; }
    double B(int i) const { return translation[static_cast<std::size_t>(i)]; }

    // this = this * other
    void fast_mult(const Transform& other);

    // A = A^-1 (general 3x3 inverse), B = -A^-1 * B. Throws
    // SingularMatrixInvertionException when the determinant of A is not above
    // kSingularDeterminant (negative and NaN determinants included).
    void fast_invert();

    // Compares positions only: D = other^-1 * this passes when the sum of the
    // squares of its nine rotation and three translation entries is within
    // kAlmostEqualTolerance of 3. Any two rotations pass.
    bool almostEqualTo(const Transform& other) const;

    static constexpr double kSingularDeterminant = 2.220446049250313e-16;
    static constexpr double kAlmostEqualTolerance = 2.220446049250313e-9;

private:
    std::array<double, 9> rotation{};     // row-major
    std::array<double, 3> translation{};  // mm in the model
};

Transform operator*(const Transform& a, const Transform& b);
Transform inverse(const Transform& m);

// m = pure translation (x, y, z)
void makeTranslation(Transform& m, double x, double y, double z);
// m = Rx(x) * Ry(y) * Rz(z), no translation (radians)
void makeRotationXYZ(Transform& m, double x, double y, double z);
// m = Rz(a) * Ry(b) * Rx(c), no translation; the first argument is the z angle
void makeRotationZYX(Transform& m, double a, double b, double c);
// m = Rx(alpha) * Tx(a) * Rz(theta) * Tz(d): a modified Denavit-Hartenberg link
void makeDHTransformation(Transform& m, double a, double alpha, double d, double theta);
// m = translation (px, py, pz) with rotation Rz(rz) * Ry(ry) * Rx(rx)
void makeTransformation(Transform& m, double px, double py, double pz, double rx, double ry, double rz);

// The same transforms as values, for building constants.
Transform translation(double x, double y, double z);
Transform rotationXYZ(double x, double y, double z);
Transform rotationZYX(double a, double b, double c);
