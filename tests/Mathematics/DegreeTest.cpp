/*
 * Pins the degree helpers on float angles: reduction to one turn, signed difference, membership of
 * an arc, and trigonometry. Tables pair inputs with results that a float holds exactly, so they
 * are compared with EXPECT_EQ; rounded trigonometric results use EXPECT_FLOAT_EQ, which allows 4
 * units in the last place. Non-finite input must come out as NaN, or as false from isBetween.
 */
#include "Mathematics/Degree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct AngleCase {
    float angle;
    float expected;
};

// The range is closed at both ends, and whole turns are removed without changing which end is
// reached: 540 - 360 is 180, -540 + 360 is -180. Likewise -900.25 + 3 * 360 is 179.75.
TEST(Degree, NormalizeAngleKeepsBothEnds) {
    const AngleCase cases[] = {
        {180, 180},  {-180, -180}, {540, 180}, {-540, -180},     {190, -170},
        {-190, 170}, {720, 0},     {0, 0},     {179.5f, 179.5f}, {-900.25f, 179.75f},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(Degree::normalizeAngle(c.angle), c.expected) << c.angle;
}

// Here the upper end is open: 360 becomes 0, while -10 becomes 350.
TEST(Degree, AbsoluteAngleLiesInZeroTo360) {
    const AngleCase cases[] = {
        {-360, 0}, {360, 0}, {-10, 350}, {725, 5}, {0, 0}, {359.5f, 359.5f},
    };
    for (const AngleCase& c : cases)
        EXPECT_EQ(Degree::absoluteAngle(c.angle), c.expected) << c.angle;
}

TEST(Degree, HugeAnglesAreReducedAndNonFiniteOnesGiveNaN) {
    // Adding 360 no longer changes these floats: a plain stepping loop would not end.
    const AngleCase cases[] = {
        {1e20f, -88},  // the float 1e20f is 100000002004087734272, 272 modulo 360
        {-3e9f, -120},
        {36000.5f, 0.5f},
        {-36180, -180},
    };
    // For example, -3e9 is -8333333 * 360 - 120, which leaves -120, and -36180 leaves -180, kept
    // as the lower end.
    for (const AngleCase& c : cases) {
        const float n = Degree::normalizeAngle(c.angle);
        EXPECT_EQ(n, c.expected) << c.angle;
        EXPECT_TRUE(n >= -180 && n <= 180) << c.angle;
        const float a = Degree::absoluteAngle(c.angle);
        EXPECT_TRUE(a >= 0 && a < 360) << c.angle;
    }
    // A multiple of 360 ends at +0, as stepping would end there.
    for (float multiple : {-7200.0f, -3960.0f, 7200.0f}) {
        // EXPECT_EQ cannot see this, because -0 equals +0. A plain fmod keeps the sign of its
        // dividend and would return -0 for -7200.
        EXPECT_FALSE(std::signbit(Degree::normalizeAngle(multiple))) << multiple;
        EXPECT_FALSE(std::signbit(Degree::absoluteAngle(multiple))) << multiple;
    }
    for (float bad : {kInf, -kInf, kNaN}) {
        EXPECT_TRUE(std::isnan(Degree::normalizeAngle(bad))) << bad;
        EXPECT_TRUE(std::isnan(Degree::absoluteAngle(bad))) << bad;
        EXPECT_TRUE(std::isnan(Degree::getDeltaAngle(bad, 10))) << bad;
        EXPECT_TRUE(std::isnan(Degree::getDeltaAngle(10, bad))) << bad;
        // Comparisons with NaN are false, so a negated test inside isBetween could turn into true;
        // the answer must be false whichever of the three arguments is bad.
        EXPECT_FALSE(Degree::isBetween(0, 90, bad)) << bad;
        EXPECT_FALSE(Degree::isBetween(bad, 90, 45)) << bad;
        EXPECT_FALSE(Degree::isBetween(0, bad, 45)) << bad;
    }
}

// The result is a1 - a2 brought into [-180, 180]: 350 - 10 = 340 becomes -20, while 10 - 190 =
// -180 stays as it is.
TEST(Degree, DeltaAngleIsSignedAndKeepsTheSignOf180) {
    struct Case {
        float a1, a2, expected;
    };
    const Case cases[] = {
        {10, 190, -180}, {190, 10, 180}, {-90, 270, 0}, {350, 10, -20}, {10, 350, 20}, {-170, 170, 20},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Degree::getDeltaAngle(c.a1, c.a2), c.expected) << c.a1 << " " << c.a2;
}

// The order of the ends matters: from 350 to 10 is a 20 degree arc containing 0, from 10 to 350
// the 340 degree arc without it. Equal ends mean a single direction, not a full circle, so 390
// matches 30 but 31 does not.
TEST(Degree, IsBetweenRunsCounterClockwiseWithBothEnds) {
    struct Case {
        float a1, a2, check;
        bool expected;
    };
    const Case cases[] = {
        {350, 10, 0, true},  {10, 350, 0, false}, {10, 350, 10, true},  {10, 350, 350, true},
        {30, 30, 390, true}, {30, 30, 31, false}, {-10, 10, 355, true}, {350, 10, 180, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Degree::isBetween(c.a1, c.a2, c.check), c.expected)
            << c.a1 << " " << c.a2 << " " << c.check;
}

TEST(Degree, TrigonometryInDegrees) {
    EXPECT_EQ(Degree::arcCot(0.0f), 90.0f);
    // The sign of zero picks the side, as the arc tangent of 1/x does: 1/-0 is minus infinity.
    EXPECT_EQ(Degree::arcCot(-0.0f), -90.0f);
    EXPECT_FLOAT_EQ(Degree::arcCot(1), 45);
    EXPECT_FLOAT_EQ(Degree::sin(30), 0.5f);
    EXPECT_FLOAT_EQ(Degree::cos(60), 0.5f);
    EXPECT_FLOAT_EQ(Degree::tan(45), 1);
    EXPECT_FLOAT_EQ(Degree::cot(45), 1);
    EXPECT_FLOAT_EQ(Degree::arcSin(0.5f), 30);
    EXPECT_FLOAT_EQ(Degree::arcCos(0.5f), 60);
    EXPECT_FLOAT_EQ(Degree::arcTan(1), 45);
    // The full pi: exactly 90, unlike the Converter's.
    EXPECT_EQ(Degree::arcTan2(1, 0), 90.0f);
    EXPECT_EQ(Degree::arcCot2(-1, -1), Degree::arcTan2(-1, -1));
    // The signs of both arguments select the quadrant; the arc tangent of their quotient 1 would
    // give 45.
    EXPECT_FLOAT_EQ(Degree::arcTan2(-1, -1), -135);
}

}  // namespace
