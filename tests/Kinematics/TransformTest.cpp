/*
 * Checks the Transform builders, product and inverses against one another. The signs of the
 * elementary rotations are pinned first; the later tests then use those rotations as factors to
 * spell out what each composite builder must equal. Whole transforms are compared through
 * expectTransformNear, which covers both the 3x3 block A and the translation B.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Kinematics/Transform.h"

namespace {

constexpr double kTight = 1e-12;

// EXPECT rather than ASSERT lets one run report each differing element by its index. A NaN on
// either side fails as well, since it is near nothing.
void expectTransformNear(const Transform& a, const Transform& b, double tolerance) {
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            EXPECT_NEAR(a.A(i, j), b.A(i, j), tolerance) << "A(" << i << ", " << j << ")";
        }
        EXPECT_NEAR(a.B(i), b.B(i), tolerance) << "B(" << i << ")";
    }
}

}  // namespace

TEST(Transform, ElementaryRotationsAreRightHanded) {
    // A quarter turn about z takes x to y, about x takes y to z, about y takes z to x.
    const Transform rz = rotationXYZ(0.0, 0.0, M_PI / 2.0);
    // Column 0 of A is the image of the x axis, so A(1, 0) is its y part; a left-handed rotation
    // would give -1 here.
    EXPECT_NEAR(rz.A(1, 0), 1.0, kTight);
    const Transform rx = rotationXYZ(M_PI / 2.0, 0.0, 0.0);
    EXPECT_NEAR(rx.A(2, 1), 1.0, kTight);
    const Transform ry = rotationXYZ(0.0, M_PI / 2.0, 0.0);
    EXPECT_NEAR(ry.A(0, 2), 1.0, kTight);
}

TEST(Transform, RotationOrdersComposeAsNamed) {
    Transform rx, ry, rz;
    // Three different non-zero angles are used so that swapped arguments or a swapped order of
    // factors cannot cancel out.
    makeRotationXYZ(rx, 0.3, 0.0, 0.0);
    makeRotationXYZ(ry, 0.0, -0.5, 0.0);
    makeRotationXYZ(rz, 0.0, 0.0, 1.1);

    expectTransformNear(rotationXYZ(0.3, -0.5, 1.1), rx * ry * rz, kTight);

    Transform zyx;
    makeRotationZYX(zyx, 1.1, -0.5, 0.3);  // first argument is the z angle
    expectTransformNear(zyx, rz * ry * rx, kTight);

    Transform pose;
    // The angles are passed in x, y, z order although the product runs z, y, x. The translation is
    // the leftmost factor, so B stays exactly (1, 2, 3), unrotated.
    makeTransformation(pose, 1.0, 2.0, 3.0, 0.3, -0.5, 1.1);
    expectTransformNear(pose, translation(1.0, 2.0, 3.0) * rz * ry * rx, kTight);
}

TEST(Transform, DenavitHartenbergLinkIsRotXTransXRotZTransZ) {
    const double a = 12.0, alpha = 0.7, d = -5.0, theta = -1.3;
    Transform dh;
    makeDHTransformation(dh, a, alpha, d, theta);
    // The shift d runs along the z axis already tilted by alpha, so B is (a, -d sin(alpha), d
    // cos(alpha)), here about (12, 3.22, -3.82).
    const Transform expected = rotationXYZ(alpha, 0.0, 0.0) * translation(a, 0.0, 0.0) *
                               rotationXYZ(0.0, 0.0, theta) * translation(0.0, 0.0, d);
    expectTransformNear(dh, expected, kTight);
}

TEST(Transform, InverseUndoesAGeneralAffineTransform) {
    Transform m;
    makeTransformation(m, 10.0, -20.0, 5.0, 0.4, 0.2, -0.9);
    m.A(0, 1) += 0.3;  // no longer a pure rotation: the general 3x3 inverse is needed
    m.A(2, 0) -= 0.2;
    expectTransformNear(inverse(m) * m, Transform::identity(), 1e-12);
    expectTransformNear(m * inverse(m), Transform::identity(), 1e-12);
}

TEST(Transform, SingularOrNaNBlockRaisesTheSingularMatrixReport) {
    Transform mirrored = Transform::identity();
    mirrored.A(2, 2) = -1.0;  // negative determinant counts as singular too
    Transform withNaN = Transform::identity();
    // Each ordered comparison with NaN is false, so the singularity check has to be written so
    // that a NaN determinant lands on the throwing side.
    withNaN.A(1, 1) = std::numeric_limits<double>::quiet_NaN();
    Transform tiny = Transform::identity();
    // The determinant is 2.0e-16 * 1 * 1: positive, yet still required to count as singular.
    tiny.A(0, 0) = 2.0e-16;

    for (Transform m : {Transform(), mirrored, withNaN, tiny}) {
        try {
            m.fast_invert();
            // Reached only when fast_invert returns normally; an exception of another type leaves
            // the test body and is reported by the framework.
            ADD_FAILURE() << "no exception";
        } catch (const SingularMatrixInvertionException& e) {
            EXPECT_STREQ(e.what(), "Transform::invert3x3: SingularMatrixInvertionException : "
                                   "attempted to invert a singular matrix");
        }
    }
}

TEST(Transform, AlmostEqualComparesPositionsOnly) {
    Transform a;
    makeTransformation(a, 10.0, 20.0, -30.0, 0.0, 0.0, 0.0);
    Transform turned;
    makeTransformation(turned, 10.0, 20.0, -30.0, 1.0, -0.5, 2.0);
    EXPECT_TRUE(turned.almostEqualTo(a));

    // In plain distance the limit is about 4.7e-5, the root of 2.2e-9, so the offsets 1e-5 and
    // 1e-4 lie on either side of it.
    Transform nearby = a;
    nearby.B(2) += 1e-5;  // squared offset 1e-10, within 2.2e-9
    EXPECT_TRUE(nearby.almostEqualTo(a));
    Transform apart = a;
    apart.B(2) += 1e-4;  // squared offset 1e-8
    EXPECT_FALSE(apart.almostEqualTo(a));
}
