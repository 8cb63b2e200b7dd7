/*
 * Multiplies, inverts, compares and builds rigid transforms held as a rotation block plus a
 * translation column. The builders compose elementary axis rotations through the product operator,
 * or write the finished entries directly. Inversion works on the general 3x3 block and throws on a
 * singular one, and the position comparison goes through it, so that can throw too. No state is
 * kept between calls.
 */
#include "Kinematics/Transform.h"

#include <cmath>

SingularMatrixInvertionException::SingularMatrixInvertionException()
    : std::runtime_error("Transform::invert3x3: SingularMatrixInvertionException : attempted to "
                         "invert a singular matrix") {}

// A default-constructed transform is all zero, so only the diagonal has to be set.
Transform Transform::identity() {
    Transform m;
    m.A(0, 0) = 1.0;
    m.A(1, 1) = 1.0;
    m.A(2, 2) = 1.0;
    return m;
}

Transform operator*(const Transform& a, const Transform& b) {
    Transform r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            r.A(i, j) = a.A(i, 0) * b.A(0, j) + a.A(i, 1) * b.A(1, j) + a.A(i, 2) * b.A(2, j);
        }
        // The right operand's translation is turned by the left rotation before the left
        // translation is added, so b acts on a point first.
        r.B(i) = a.A(i, 0) * b.B(0) + a.A(i, 1) * b.B(1) + a.A(i, 2) * b.B(2) + a.B(i);
    }
    return r;
}

// The product is built in a separate object before the assignment, so other may be this same
// transform.
void Transform::fast_mult(const Transform& other) { *this = *this * other; }

void Transform::fast_invert() {
    const Transform& m = *this;
    // These cofactors are already in transposed order: c01 belongs to entry (1, 0), so the nine
    // values form the adjugate directly.
    const double c00 = m.A(1, 1) * m.A(2, 2) - m.A(1, 2) * m.A(2, 1);
    const double c01 = m.A(0, 2) * m.A(2, 1) - m.A(0, 1) * m.A(2, 2);
    const double c02 = m.A(0, 1) * m.A(1, 2) - m.A(0, 2) * m.A(1, 1);
    const double c10 = m.A(1, 2) * m.A(2, 0) - m.A(1, 0) * m.A(2, 2);
    const double c11 = m.A(0, 0) * m.A(2, 2) - m.A(0, 2) * m.A(2, 0);
    const double c12 = m.A(0, 2) * m.A(1, 0) - m.A(0, 0) * m.A(1, 2);
    const double c20 = m.A(1, 0) * m.A(2, 1) - m.A(1, 1) * m.A(2, 0);
    const double c21 = m.A(0, 1) * m.A(2, 0) - m.A(0, 0) * m.A(2, 1);
    const double c22 = m.A(0, 0) * m.A(1, 1) - m.A(0, 1) * m.A(1, 0);
    // Expansion along the first row, reusing the adjugate's first column.
    const double det = m.A(0, 0) * c00 + m.A(0, 1) * c10 + m.A(0, 2) * c20;
    // Written so that a NaN determinant counts as singular too.
    if (!(det > kSingularDeterminant)) {
        // Thrown before anything is written, so the transform keeps its old value on failure.
        throw SingularMatrixInvertionException();
    }

    // m refers to this object, so the result is built aside; writing in place would spoil the
    // translation still to be read.
    Transform inv;
    const std::array<double, 9> adjugate{c00, c01, c02, c10, c11, c12, c20, c21, c22};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            inv.A(i, j) = adjugate[static_cast<std::size_t>(3 * i + j)] / det;
        }
    }
    for (int i = 0; i < 3; ++i) {
        // Solving p = A * x + B for x gives A^-1 * p - A^-1 * B; the second term is the new
        // translation.
        inv.B(i) = -(inv.A(i, 0) * m.B(0) + inv.A(i, 1) * m.B(1) + inv.A(i, 2) * m.B(2));
    }
    *this = inv;
}

Transform inverse(const Transform& m) {
    Transform r = m;
    r.fast_invert();
    return r;
}

bool Transform::almostEqualTo(const Transform& other) const {
    const Transform d = inverse(other) * *this;
    double sum = 0.0;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            sum += d.A(i, j) * d.A(i, j);
        }
        sum += d.B(i) * d.B(i);
    }
    // A rotation's squared entries sum to 3, so what remains is the squared distance between the
    // two positions: 0.0001 apart leaves 1e-8 and fails, 0.00001 leaves 1e-10 and passes. A NaN
    // sum fails.
    return std::fabs(sum - 3.0) < kAlmostEqualTolerance;
}

void makeTranslation(Transform& m, double x, double y, double z) {
    m = Transform::identity();
    m.B(0) = x;
    m.B(1) = y;
    m.B(2) = z;
}

namespace {

Transform rotationX(double a) {
    Transform m = Transform::identity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    m.A(1, 1) = c;
    m.A(1, 2) = -s;
    m.A(2, 1) = s;
    m.A(2, 2) = c;
    return m;
}

Transform rotationY(double a) {
    Transform m = Transform::identity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    m.A(0, 0) = c;
    m.A(0, 2) = s;
    m.A(2, 0) = -s;
    m.A(2, 2) = c;
    return m;
}

Transform rotationZ(double a) {
    Transform m = Transform::identity();
    const double c = std::cos(a);
    const double s = std::sin(a);
    m.A(0, 0) = c;
    m.A(0, 1) = -s;
    m.A(1, 0) = s;
    m.A(1, 1) = c;
    return m;
}

}  // namespace

void makeRotationXYZ(Transform& m, double x, double y, double z) {
    // The rightmost factor acts on a point first, so the z turn comes before y and x.
    m = rotationX(x) * rotationY(y) * rotationZ(z);
}

void makeRotationZYX(Transform& m, double a, double b, double c) {
    m = rotationZ(a) * rotationY(b) * rotationX(c);
}

// Writes all twelve entries of the multiplied-out link, so the old content of m does not matter.
// The offset d runs along the z axis already tilted by alpha: alpha = -pi/2 and d = 10 give the
// translation (a, 10, 0).
void makeDHTransformation(Transform& m, double a, double alpha, double d, double theta) {
    const double ct = std::cos(theta);
    const double st = std::sin(theta);
    const double ca = std::cos(alpha);
    const double sa = std::sin(alpha);
    m.A(0, 0) = ct;
    m.A(0, 1) = -st;
    m.A(0, 2) = 0.0;
    m.A(1, 0) = st * ca;
    m.A(1, 1) = ct * ca;
    m.A(1, 2) = -sa;
    m.A(2, 0) = st * sa;
    m.A(2, 1) = ct * sa;
    m.A(2, 2) = ca;
    m.B(0) = a;
    m.B(1) = -sa * d;
    m.B(2) = ca * d;
}

void makeTransformation(Transform& m, double px, double py, double pz, double rx, double ry, double rz) {
    // Has to come first, because it replaces the whole transform and zeroes the translation. The
    // angles are passed in reverse, z first.
    makeRotationZYX(m, rz, ry, rx);
    m.B(0) = px;
    m.B(1) = py;
    m.B(2) = pz;
}

Transform translation(double x, double y, double z) {
    Transform m;
    makeTranslation(m, x, y, z);
    return m;
}

Transform rotationXYZ(double x, double y, double z) {
    Transform m;
    makeRotationXYZ(m, x, y, z);
    return m;
}

Transform rotationZYX(double a, double b, double c) {
    Transform m;
    makeRotationZYX(m, a, b, c);
    return m;
}
