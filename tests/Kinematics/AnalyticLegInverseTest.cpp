/*
 * Tests the closed-form leg inverse of AnalyticKinematics, which returns the list of joint sets
 * reaching a sole pose and leaves it empty when there is none. Some targets are given as numbers
 * with known answers; the others are built by running the forward kinematics on chosen angles, so
 * the inverse has to hand those angles back. The helpers choose the left or right leg by a flag,
 * which lets one loop cover both. Angles are ordered hip yaw-pitch, hip roll, hip pitch, knee,
 * ankle pitch, ankle roll.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "Kinematics/AnalyticKinematics.h"

namespace {

using Angles = std::array<double, 6>;

// The negated <= makes a NaN in either set count as a mismatch; a plain > test would let it pass
// as equal. +0 and -0 compare equal.
bool sameAngles(const Angles& a, const Angles& b, double tolerance) {
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) {
            return false;
        }
    }
    return true;
}

Transform forwardLeg(const AnalyticKinematics& model, bool right, const Angles& a) {
    Transform end;
    if (right) {
        model.forwardRightLeg(end, a[0], a[1], a[2], a[3], a[4], a[5]);
    } else {
        model.forwardLeftLeg(end, a[0], a[1], a[2], a[3], a[4], a[5]);
    }
    return end;
}

AnalyticKinematics::LegSolutions inverseLeg(const AnalyticKinematics& model, bool right,
                                            const Transform& target) {
    return right ? model.inverseRightLeg(target) : model.inverseLeftLeg(target);
}

}  // namespace

// The sole's pitch is 0 in each row, so where yaw-pitch is 0 the three pitches cancel, as in
// -0.43584 + 0.96708 - 0.53124 = 0. The rolls add up to the requested one: in the third row
// -0.01023 + 0.11023 = 0.1. In the last two rows y = 10 is 45 mm from the left hip but 65 mm from
// the right one, hence the larger roll on the right.
TEST(AnalyticLegInverse, KnownPoses) {
    const AnalyticKinematics model;
    const struct {
        bool right;
        double px, py, pz, rx, rz;
        Angles expected;
    } cases[] = {
        {false, 0, 55, -330, 0, 0, {0, 0, -0.43584, 0.96708, -0.53124, 0}},
        {true, 0, -55, -330, 0, 0, {0, 0, -0.43584, 0.96708, -0.53124, 0}},
        {false, 0, 55, -330, 0.1, 0, {0, -0.01023, -0.43487, 0.9649, -0.53003, 0.11023}},
        {false, 30, 55, -320, 0, 0.3, {-0.43161, -0.00211, -0.35048, 1.10753, -0.45639, 0.04789}},
        {false, 0, 10, -300, 0, 0, {0, -0.26625, -0.60972, 1.36731, -0.75759, 0.26625}},
        {true, 0, 10, -300, 0, 0, {0, 0.37527, -0.56926, 1.27265, -0.70339, -0.37527}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.right ? "right" : "left") << " at (" << c.px << ", " << c.py
                                          << ", " << c.pz << ")");
        const auto solutions = c.right ? model.inverseRightLeg(c.px, c.py, c.pz, c.rx, 0.0, c.rz)
                                       : model.inverseLeftLeg(c.px, c.py, c.pz, c.rx, 0.0, c.rz);
        ASSERT_EQ(solutions.size(), 1u);
        // The expected angles are written to five decimals, which sets this tolerance.
        EXPECT_TRUE(sameAngles(solutions[0], c.expected, 1e-5));
    }
}

TEST(AnalyticLegInverse, UnreachableOrOutOfLimitTargetsGiveNoSolution) {
    const AnalyticKinematics model;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(model.inverseLeftLeg(0, 55, -400, 0, 0, 0).empty());   // beyond the leg's length
    EXPECT_TRUE(model.inverseRightLeg(0, 55, -330, 0, 0, 0).empty());  // hip roll past its limit
    // The hip is at y = 55, z = -115, so this sole is about 198 mm away (145 sideways, 135 down),
    // within the 240 mm leg. Length alone does not rule it out; the joint limits have to.
    EXPECT_TRUE(model.inverseLeftLeg(0, 200, -250, 0, 0, 0).empty());
    EXPECT_TRUE(model.inverseLeftLeg(0, 55, -355.001, 0, 0, 0).empty());  // just past full length
    // NaN has to come out as an empty list, not as a NaN solution or an exception, whether it
    // enters through the position or through the rotation.
    EXPECT_TRUE(model.inverseLeftLeg(nan, 55, -330, 0, 0, 0).empty());
    EXPECT_TRUE(model.inverseRightLeg(0, -55, -330, nan, 0, 0).empty());
}

// A fully stretched leg puts the knee's arccosine argument at -1 up to the
// last bit of rounding; such a pose must solve whichever way that bit falls.
TEST(AnalyticLegInverse, StretchedLegsSolve) {
    const AnalyticKinematics model;
    const auto straight = model.inverseLeftLeg(0, 55, -355, 0, 0, 0);
    ASSERT_EQ(straight.size(), 2u);  // knee +0 and -0
    for (const auto& s : straight) {
        // Angles{} is all zeros, and both signs of the zero knee lie within the tolerance.
        EXPECT_TRUE(sameAngles(s, Angles{}, 1e-9));
    }

    // Straight legs pointing anywhere in the hip's range (knee 0, sole level).
    for (const bool right : {false, true}) {
        // Integer counters keep the steps exact, so hip pitch runs from -1.0 to 0.4 and roll from
        // -0.3 to 0.3 with both ends included.
        for (int p = -10; p <= 4; ++p) {
            for (int r = -3; r <= 3; ++r) {
                const double hipPitch = 0.1 * p;
                const double hipRoll = 0.1 * r;
                // With the knee at 0, the ankle undoes the hip's pitch and roll, which keeps the
                // sole level while the leg points elsewhere.
                const Angles a{0.0, hipRoll, hipPitch, 0.0, -hipPitch, -hipRoll};
                EXPECT_FALSE(inverseLeg(model, right, forwardLeg(model, right, a)).empty())
                    << (right ? "right" : "left") << " hip pitch " << hipPitch << " roll " << hipRoll;
            }
        }
    }
}

// Covers 4 * 3 * 4 * 3 * 3 * 3 = 1296 poses per leg. The knee starts at 0.2, clear of the
// stretched leg that has its own test. Every grid value has to stay inside the joint limits of
// both legs, since each pose is expected back from the inverse.
TEST(AnalyticLegInverse, ForwardOfInverseGivesTheTargetBackOverAGrid) {
    const AnalyticKinematics model;
    for (const bool right : {false, true}) {
        std::size_t targets = 0;
        std::size_t solutionsFound = 0;
        for (const double hipYawPitch : {-0.6, -0.2, 0.0, 0.3}) {
            for (const double hipRoll : {-0.2, 0.0, 0.2}) {
                for (const double hipPitch : {-1.2, -0.6, 0.0, 0.3}) {
                    for (const double knee : {0.2, 0.8, 1.6}) {
                        for (const double anklePitch : {-0.8, -0.3, 0.3}) {
                            for (const double ankleRoll : {-0.3, 0.0, 0.3}) {
                                const Angles a{hipYawPitch, hipRoll, hipPitch, knee, anklePitch, ankleRoll};
                                const Transform target = forwardLeg(model, right, a);
                                const auto solutions = inverseLeg(model, right, target);
                                ++targets;
                                solutionsFound += solutions.size();
                                bool original = false;
                                for (const auto& s : solutions) {
                                    // A target may have several solutions. Each must reach the
                                    // same pose, though only one needs to be the joint set the
                                    // target was made from.
                                    EXPECT_TRUE(forwardLeg(model, right, s).almostEqualTo(target));
                                    original = original || sameAngles(s, a, 1e-9);
                                }
                                EXPECT_TRUE(original)
                                    << (right ? "right" : "left") << " " << hipYawPitch << " " << hipRoll
                                    << " " << hipPitch << " " << knee << " " << anklePitch << " " << ankleRoll
                                    << ": " << solutions.size() << " solutions";
                            }
                        }
                    }
                }
            }
        }
        // Stores the solution count in the test report, so a change in the number of extra
        // solutions can be seen even while the test passes.
        RecordProperty(right ? "rightLegSolutions" : "leftLegSolutions", static_cast<int>(solutionsFound));
        EXPECT_GE(solutionsFound, targets);
    }
}

// In both sets the pitches cancel, as in -0.4 + 0.8 - 0.4 = 0, and so do the rolls. Unlike the
// grid, this asks for exactly one solution and a match to 1e-12.
TEST(AnalyticLegInverse, KnownJointSetsComeBackAsTheOnlySolution) {
    const AnalyticKinematics model;
    for (const Angles& a :
         {Angles{0, 0.1, -0.4, 0.8, -0.4, -0.1}, Angles{-0.3, 0.05, -0.3, 0.6, -0.3, -0.05}}) {
        const auto solutions = model.inverseLeftLeg(forwardLeg(model, false, a));
        ASSERT_EQ(solutions.size(), 1u);
        EXPECT_TRUE(sameAngles(solutions[0], a, 1e-12));
    }
}

// The right leg is the left leg reflected in the x-z plane: the same
// yaw-pitch and pitches with the rolls reversed reach the mirrored pose, and
// the inverse of a mirrored pose is the mirrored solution.
TEST(AnalyticLegInverse, LegsMirrorEachOther) {
    const AnalyticKinematics model;
    for (const Angles& a :
         {Angles{-0.3, 0.1, -0.5, 0.9, -0.3, -0.1}, Angles{0.2, -0.2, -1.0, 1.4, -0.2, 0.25}}) {
        // Only the two rolls, at index 1 and 5, change sign. Yaw-pitch is one shared sign
        // convention for both legs and stays as it is.
        const Angles mirrored{a[0], -a[1], a[2], a[3], a[4], -a[5]};
        const Transform left = forwardLeg(model, false, a);
        const Transform right = forwardLeg(model, true, mirrored);
        EXPECT_NEAR(right.B(0), left.B(0), 1e-9);
        EXPECT_NEAR(right.B(1), -left.B(1), 1e-9);
        EXPECT_NEAR(right.B(2), left.B(2), 1e-9);

        const auto solutions = model.inverseRightLeg(right);
        // Looks for the mirrored set among the solutions and does not demand that it be the only
        // one.
        bool found = false;
        for (const auto& s : solutions) {
            found = found || sameAngles(s, mirrored, 1e-9);
        }
        EXPECT_TRUE(found);
    }
}
