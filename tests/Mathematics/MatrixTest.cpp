/*
 * Pins the fixed-size Matrix down to its rounding: initial state, products, in-place transforms,
 * two kinds of inverse, powers and text output. The in-place transforms multiply onto what the
 * matrix already holds, so those tests start from identity() or from a matrix filled by a writer.
 * expectEqual is used where the exact sequence of roundings is part of the expected behaviour,
 * expectNear where different routes to one result are compared.
 */
#include "Mathematics/Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using Matrix4 = Matrix<4, 4>;

// Needed because a newly built matrix is not an identity: its diagonal is zero except for the last
// element.
Matrix4 identity() {
    Matrix4 m;
    m.identityMatrix();
    return m;
}

void expectNear(const Matrix4& actual, const Matrix4& expected, double tolerance) {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_NEAR(actual.get(i, j), expected.get(i, j), tolerance) << "(" << i << "," << j << ")";
}

// Exact comparison: it fails on NaN but treats -0 and +0 as equal.
void expectEqual(const Matrix4& actual, const Matrix4& expected) {
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_EQ(actual.get(i, j), expected.get(i, j)) << "(" << i << "," << j << ")";
}

TEST(Matrix, NewMatrixIsZeroWithItsLastElementOne) {
    const Matrix4 m;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_EQ(m.get(i, j), i == 3 && j == 3 ? 1.0 : 0.0);
    // In a 6x1 column the last element is (5, 0), so the initial one is not tied to a square
    // diagonal.
    Matrix<6, 1> column;
    EXPECT_EQ(column(5, 0), 1.0);
    EXPECT_EQ(column(4, 0), 0.0);
    EXPECT_EQ((Matrix<3, 3>().get(2, 2)), 1.0);
    static_assert(sizeof(Matrix4) == 16 * sizeof(double), "elements are held inline");
    // Together with the size check this rules out heap storage, virtual functions and a
    // hand-written copy.
    static_assert(std::is_trivially_copyable_v<Matrix4>);
}

TEST(Matrix, RotationWritersTouchOnlyTheirElements) {
    Matrix4 y;
    y.rotationByY(90);
    EXPECT_EQ(y.get(3, 3), 1.0);  // from construction

    for (char axis : {'X', 'Y', 'Z'}) {
        Matrix4 m;
        // The values 5 and 7 are markers: whatever a writer leaves alone keeps them.
        m(3, 3) = 5;
        m(3, 0) = 7;
        if (axis == 'X')
            m.rotationByX(30);
        if (axis == 'Y')
            m.rotationByY(30);
        if (axis == 'Z')
            m.rotationByZ(30);
        // rotationByY leaves (3, 3) alone, so on a reused matrix the old value stays there, while
        // the X and Z writers set it to 1.
        EXPECT_EQ(m.get(3, 3), axis == 'Y' ? 5.0 : 1.0) << axis;
        EXPECT_EQ(m.get(3, 0), 7.0) << axis;
    }

    // pi is 3.14159265 here: cos(90 deg) is about 1.8e-9, not 0.
    Matrix4 z;
    z.rotationByZ(90);
    // The short pi is about 3.59e-9 too small, and half of that remains as the cosine.
    EXPECT_NEAR(z.get(0, 0), 1.79e-9, 0.01e-9);
    EXPECT_EQ(z.get(1, 0), std::sin(90.0f * 3.14159265 / 180.0));
}

TEST(Matrix, ProductAccumulatesInFloat) {
    Matrix4 a;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            a(i, j) = 0.1;
    const Matrix4 p = a * a;
    // The expected number is the float nearest to 0.04, widened to double. Accumulating in double
    // would change this and the other exact comparisons of products.
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j)
            EXPECT_EQ(p.get(i, j), 0.03999999910593033);

    Matrix4 b = a;
    // The product must be complete before b is overwritten, or later elements would be computed
    // from new values.
    b = b * b;  // assigning a product to an operand
    expectEqual(b, p);
}

TEST(Matrix, TransformsAreAppliedOnTheLeft) {
    Matrix4 m = identity();
    m.trans(1, 2, 3);
    m.rotateZ(90);
    // The rotation also turns the translation already stored: (1, 2) becomes (-2, 1).
    EXPECT_NEAR(m.get(0, 3), -2, 1e-6);
    EXPECT_NEAR(m.get(1, 3), 1, 1e-6);
    EXPECT_EQ(m.get(2, 3), 3);

    // Rz then Rx is Rx * Rz, which differs from Rz * Rx.
    Matrix4 rx;
    rx.rotationByX(90);
    Matrix4 rz;
    rz.rotationByZ(90);
    Matrix4 zThenX = identity();
    zThenX.rotateZ(90);
    zThenX.rotateX(90);
    Matrix4 xThenZ = identity();
    xThenZ.rotateX(90);
    xThenZ.rotateZ(90);
    // The factor identity() is kept so that the right side goes through the same float roundings
    // as the two in-place steps.
    expectEqual(zThenX, rx * (rz * identity()));
    expectEqual(xThenZ, rz * (rx * identity()));
    // Element (2, 0) tells the orders apart: z first takes x to y and then y to z, giving 1; x
    // first leaves the x axis in place and z then takes it to y, giving 0.
    EXPECT_NEAR(zThenX.get(2, 0), 1, 1e-6);
    EXPECT_NEAR(xThenZ.get(2, 0), 0, 1e-6);

    Matrix4 ry;
    ry.rotationByY(-30);
    Matrix4 chained = identity();
    chained.rotateY(-30);
    expectEqual(chained, ry * identity());
}

TEST(Matrix, VectorProductUsesTheRotationBlockOnly) {
    Matrix4 t;
    t.translate(5, 5, 5);
    // A new matrix has a zero block, so getting (1, 2, 3) back also shows that translate writes a
    // unit diagonal. The offset 5 is not added.
    const Vector v = t * Vector(1, 2, 3);
    EXPECT_EQ(v, Vector(1, 2, 3));

    Matrix4 r = identity();
    r.rotateZ(90);
    const Vector turned = r * Vector(1, 0, 0);
    EXPECT_NEAR(turned.x, 0, 1e-6);
    EXPECT_NEAR(turned.y, 1, 1e-6);
}

TEST(Matrix, InverseInvertsTheRotationBlockAndDropsTheTranslation) {
    Matrix4 t;
    t.translate(1, 2, 3);
    expectEqual(t.inverseMatrix(), identity());

    const Matrix4 twice = identity() * 2.0f;
    Matrix4 expected;
    // Element (3, 3) of the inverse is one over the determinant of the 3x3 block, 1 / (2 * 2 * 2)
    // = 0.125; the same determinant, 8, is what ~ returns.
    expected.setElements(0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0.125f);
    expectEqual(twice.inverseMatrix(), expected);
    EXPECT_EQ(~twice, 8.0);

    Matrix4 r = identity();
    r.rotateX(20);
    r.rotateY(-35);
    r.rotateZ(110);
    r.trans(4, 5, 6);
    const Matrix4 inverse = r.inverseMatrix();
    Matrix4 block = r;
    // The inverse carries no translation, so it has to be cleared here before the product can be
    // an identity.
    block(0, 3) = block(1, 3) = block(2, 3) = 0;
    expectNear(inverse * block, identity(), 1e-6);

    Matrix4 singular;  // zero rotation block
    // The determinant is 0, so its reciprocal is infinite; a singular block is not reported in any
    // other way.
    EXPECT_TRUE(std::isinf(singular.inverseMatrix().get(3, 3)));
}

TEST(Matrix, PowerMultipliesRepeatedly) {
    Matrix4 m = identity();
    m.rotateZ(10);
    m.rotateX(5);
    m(0, 3) = 0.5;
    // Exponent 0 gives m itself, not an identity, and -3 below gives no inverse.
    expectEqual(m ^ 0, m);
    expectEqual(m ^ 1, m);
    expectEqual(m ^ -3, m);
    expectEqual(m ^ 3, (m * m) * m);
    // Float rounding makes the product non-associative, so the grouping matters: the powers 4, 2
    // and 1 are multiplied from the highest down.
    expectEqual(m ^ 7, (((m * m) * (m * m)) * (m * m)) * m);
    expectNear(m ^ 12, ((m ^ 7) * (m ^ 5)), 1e-5);
}

TEST(Matrix, NewInverseInvertsTheWholeMatrix) {
    Matrix4 m;
    // Neither the last row nor the last column is that of an identity, so inverting only the 3x3
    // block would not pass.
    m.setElements(2, 0, 1, 3, 0, 1, 0, -1, 1, 0, 3, 0, 0, 2, 0, 1);
    expectNear(m.newinverse() * m, identity(), 1e-6);
    Matrix<3, 3> s;  // last element only: singular
    // A singular matrix shows up as NaN here, whereas inverseMatrix gives infinity in its last
    // element.
    EXPECT_TRUE(std::isnan(s.newinverse().get(0, 0)));
    Matrix<6, 6> six;
    six.identityMatrix();
    six(0, 5) = 3;
    const Matrix<6, 6> back = six.newinverse();
    EXPECT_EQ(back.get(0, 5), -3);
}

TEST(Matrix, ElementWiseArithmetic) {
    Matrix4 a = identity();
    Matrix4 b;
    b(0, 1) = 2;
    Matrix4 sum = a + b;
    EXPECT_EQ(sum.get(0, 1), 2);
    // The sum is 2 because b, though never set to identity, has its own initial 1 in the last
    // element.
    EXPECT_EQ(sum.get(3, 3), 2);
    EXPECT_EQ((sum - b).get(3, 3), 1);
    sum -= a;
    expectEqual(sum, b);
    sum += a;
    EXPECT_EQ((sum / 2.0f).get(0, 1), 1);
    sum /= 4.0f;
    EXPECT_EQ(sum.get(0, 0), 0.25);
    // There is no guard for a zero divisor: 1 / 0 becomes infinity.
    EXPECT_TRUE(std::isinf((a / 0.0f).get(0, 0)));
}

TEST(Matrix, WritesRowsOfTabSeparatedElements) {
    std::ostringstream out;
    out << identity();
    // Each element is followed by a tab, the last one of a row included.
    EXPECT_EQ(out.str(), "1\t0\t0\t0\t\n0\t1\t0\t0\t\n0\t0\t1\t0\t\n0\t0\t0\t1\t\n");
}

}  // namespace
