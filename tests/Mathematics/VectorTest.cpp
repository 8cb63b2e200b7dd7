/*
 * Pins the float vector's arithmetic to the last bit: which steps run in double, which value of pi
 * is used, and which operations change their operand. Many expected values are exact floats, so a
 * harmless-looking change of type or order of evaluation can fail here. Degenerate input has fixed
 * results too: division by zero leaves the vector alone, while normalizing a zero vector gives
 * NaN.
 */
#include "Mathematics/Vector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <sstream>

namespace {

// The float parameters round the expected values just as the components are rounded. Equality is
// exact, except that -0 passes for 0.
void expectVector(const Vector& v, float x, float y, float z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

TEST(Vector, SphericalConstructorConvertsWithTheShortPi) {
    // cos(90 deg) with pi = 3.1415926 is about 2.68e-8, so x is not 0.
    const Vector v(2, 90, 0, SPHERICAL);
    EXPECT_NE(v.x, 0.0f);
    // This is the length 2 times the leftover cosine 2.67948966e-8.
    EXPECT_FLOAT_EQ(v.x, 5.3589793e-8f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 0.0f);

    // The third argument is the elevation above the ground plane, not the angle from the z axis:
    // 90 points straight up.
    const Vector up(3, 0, 90, SPHERICAL);
    EXPECT_FLOAT_EQ(up.x, 8.0384690e-8f);
    EXPECT_EQ(up.z, 3.0f);

    expectVector(Vector(1.5, -2.5, 4.0, CARTESIAN), 1.5f, -2.5f, 4.0f);
}

TEST(Vector, SlopeUsesTheShortPiAndDirTheFullOne) {
    struct Case {
        Vector v;
        double slope;  // degrees, pi = 3.1415926
        float dir;     // degrees, full pi
    };
    const Case cases[] = {
        {{0, 1, 0}, 90.0000015352, 90.0f},
        {{-1, 0, 0}, 180.0000030705, 180.0f},
        {{1, -1, 0}, -45.0000007676, -45.0f},
        {{0, 0, 5}, 0.0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.v);
        EXPECT_NEAR(c.v.getSlope(), c.slope, 1e-9);
        EXPECT_EQ(c.v.getDir(), c.dir);
    }
    // A slope can therefore lie just outside [-180, 180], which matters to code that compares it
    // with 180.
    EXPECT_GT(Vector(-1, 0, 0).getSlope(), 180.0);
}

TEST(Vector, DoubleOperandsAreComputedInDouble) {
    // 5 * (1/3) in double rounds to 1.66666663f; a float product would give 1.66666675f.
    EXPECT_EQ((Vector(5, 0, 0) * (1.0 / 3)).x, 1.66666663f);
    Vector v(5, 0, 0);
    // The compound operator has to round like the binary one, with a single conversion to float at
    // the end.
    v *= 1.0 / 3;
    EXPECT_EQ(v.x, 1.66666663f);
    // A sum of squares is formed in float before the double square root.
    EXPECT_EQ(Vector(3, 4, 12).getLength(), 13.0);
    EXPECT_EQ(Vector(3, 4, 12).getLengthOnGround(), 5.0);
    // The differences are 3, 4 and 8; the ground distance ignores the 8, giving 5.
    EXPECT_EQ(Vector(1, 1, 0).getDistanceOnGround(Vector(4, 5, 9)), 5.0f);
    EXPECT_EQ(Vector(1, 1, 1).getDistanceTo(Vector(4, 5, 13)), 13.0f);
}

TEST(Vector, DivisionByExactZeroLeavesTheVectorUnchanged) {
    const Vector v(1, 2, 3);
    // Neither infinity nor NaN appears, so a caller cannot tell from the result that the divisor
    // was zero.
    expectVector(v / 0.0, 1, 2, 3);
    expectVector(v / -0.0, 1, 2, 3);
    Vector w = v;
    expectVector(w /= -0.0, 1, 2, 3);
    expectVector(w, 1, 2, 3);
    // A tiny divisor is carried out.
    EXPECT_EQ((v / 1e-30).x, 1e30f);
    expectVector(w /= 2.0, 0.5f, 1, 1.5f);
}

TEST(Vector, CompoundOperatorsChangeTheVectorOthersDoNot) {
    Vector a(1, 2, 3);
    const Vector b(1, 1, 1);
    expectVector(a + b, 2, 3, 4);
    expectVector(a - b, 0, 1, 2);
    expectVector(a, 1, 2, 3);
    // zero() returns a zero vector and leaves a untouched, as the next check shows.
    expectVector(a.zero(), 0, 0, 0);
    expectVector(a, 1, 2, 3);

    // From here on each step works on the result of the one before, so the order of these lines
    // matters.
    expectVector(a -= b, 0, 1, 2);
    expectVector(a, 0, 1, 2);
    expectVector(a += Vector(2, 2, 2), 2, 3, 4);
    expectVector(a *= Vector(2, 0, -1), 4, 0, -4);
    // A scalar is added to each of the three components.
    expectVector(a += 1.5, 5.5f, 1.5f, -2.5f);
    expectVector(a -= 0.5, 5, 1, -3);

    // The component-wise "quotient" is a product.
    expectVector(Vector(1, 2, 3) / Vector(2, 2, 2), 2, 4, 6);
    expectVector(Vector(1, 0, 0).cross(Vector(0, 1, 0)), 0, 0, 1);
    EXPECT_EQ(Vector(1, 2, 3).dot(Vector(4, -5, 6)), 12.0f);
}

TEST(Vector, NormalizeAndSetLengthChangeTheVectorItself) {
    Vector v(3, 4, 12);
    const Vector copy = v.normalize();
    // normalize() changes v and also returns the new value. The quotients are formed in double and
    // rounded once, as in the expected casts.
    expectVector(v, static_cast<float>(3.0 / 13), static_cast<float>(4.0 / 13),
                 static_cast<float>(12.0 / 13));
    EXPECT_EQ(copy, v);

    Vector zero;
    // The length is 0, so each component becomes 0 / 0. Callers with a possibly zero vector have
    // to test for it first.
    const Vector nan = zero.normalize();
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(zero.z));
    EXPECT_TRUE(std::isnan(nan.x));
    // NaN differs from itself, so comparing such a vector with == never finds a match.
    EXPECT_NE(nan, nan);

    Vector ground(0, 3, 4);
    ground.setLengthOnGround(10);
    // The expected 6 is 3 * 10 / 5, where 5 is the full length including z; z itself ends at 0.
    expectVector(ground, 0, 6, 0);
    EXPECT_EQ(ground.getLengthOnGround(), 6.0);

    Vector w(0, 0, -2);
    expectVector(w.setLength(5), 0, 0, -5);
    expectVector(w, 0, 0, -5);
}

TEST(Vector, SphericalAnglesOfTheUnusedAccessors) {
    EXPECT_EQ(Vector().getTetha(), 0.0f);
    // This angle is measured from the z axis in radians, so the axis itself gives 0 and a vector
    // on the ground gives pi / 2.
    EXPECT_EQ(Vector(0, 0, 3).getTetha(), 0.0f);  // on the z axis
    EXPECT_FLOAT_EQ(Vector(1, 0, 0).getTetha(), static_cast<float>(std::numbers::pi / 2));
    EXPECT_EQ(Vector(0, 0, 3).getPhi(), 0.0f);
    EXPECT_FLOAT_EQ(Vector(0, -1, 0).getPhi(), static_cast<float>(std::numbers::pi / 2));  // no sign
    EXPECT_FLOAT_EQ(Vector(1, 1, 0).getAngleTo(Vector(0, 1, 0)), static_cast<float>(std::numbers::pi));
    EXPECT_EQ(Vector(3, 4, 0).getR(), 5.0f);
}

TEST(Vector, WritesItsComponentsInTheStreamFormat) {
    std::ostringstream out;
    // The six decimals come from the stream's own flags; without fixed the components would print
    // as 1, 2 and 3.
    out.setf(std::ios::fixed);
    out << Vector(1, 2, 3);
    EXPECT_EQ(out.str(), "(vector: 1.000000, 2.000000, 3.000000 )");
}

// No tolerance is applied: even the subnormal 1e-310 counts as positive, while both zeros and NaN
// give 0.
TEST(Vector, SignIsDefinedForEveryDouble) {
    struct Case {
        double d;
        int expected;
    };
    const Case cases[] = {
        {0.0, 0},     {-0.0, 0},     {-0.5, -1},      {7, 1},   {1e-310, 1},
        {-1e308, -1}, {INFINITY, 1}, {-INFINITY, -1}, {NAN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sign(c.d), c.expected) << c.d;
}

}  // namespace
