#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "ConfiguredRobotType.h"
#include "Kinematics/ForwardKinematic.h"
#include "Kinematics/InverseKinematic.h"

namespace {

using LegAngles = InverseKinematic::LegAngles;

constexpr double kRadToDeg = 57.29577951308232;

void expectAngles(const LegAngles& theta, const std::array<double, 6>& expected, double tolerance) {
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(theta[i + 1], expected[i], tolerance) << "theta[" << i + 1 << "]";
    }
}

ForwardKinematic forwardOf(const LegAngles& t, bool right) {
    ForwardKinematic fk;
    if (right) {
        fk.setRightLeg(t[1], t[2], t[3], t[4], t[5], t[6]);
    } else {
        fk.setLeftLeg(t[1], t[2], t[3], t[4], t[5], t[6]);
    }
    return fk;
}

// Foot roll and pitch against the torso, degrees.
double soleTilt(const LegAngles& t, bool right) {
    const ForwardKinematic fk = forwardOf(t, right);
    const Vector& r = right ? fk.rightLegRotation : fk.leftLegRotation;
    return std::max(std::fabs(r.x), std::fabs(r.y)) * kRadToDeg;
}

}  // namespace

TEST(GeometricLegSolver, KnownPosesForEachRobotType) {
    const struct {
        int type;
        Vector torso, ankle;
        std::array<double, 6> expected;  // degrees
    } cases[] = {
        {0, {0, 0, 0}, {0, 0, 0}, {0, 0, 2.604, -2.8572, 0.2532, 0}},
        {0, {0, 0, 0}, {0, 0, 40}, {0, 0, 33.3867, -71.0196, 37.6329, 0}},
        {0, {0, 0, -40}, {0, 0, 0}, {0, 0, 33.3867, -71.0196, 37.6329, 0}},  // only the difference counts
        {0, {0, 0, 0}, {0, 20, 40}, {0, 6.3404, 32.9382, -70.0045, 37.0663, -6.3404}},
        {1, {0, 0, 0}, {0, 0, 0}, {0, 0, 27.1726, -47.7755, 20.6029, 0}},
        {3, {0, 0, 0}, {0, 0, 0}, {0, -4.6657, 36.0087, -58.775, 22.7664, 4.6657}},
        // Every type but 1 and 3 uses the standard geometry.
        {2, {0, 0, 0}, {0, 0, 0}, {0, 0, 2.604, -2.8572, 0.2532, 0}},
        {4, {0, 0, 0}, {0, 0, 0}, {0, 0, 2.604, -2.8572, 0.2532, 0}},
        {-7, {0, 0, 0}, {0, 0, 40}, {0, 0, 33.3867, -71.0196, 37.6329, 0}},
    };
    const InverseKinematic ik;
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "type " << c.type << " torso " << c.torso << " ankle " << c.ankle);
        configureRobotType(c.type);
        LegAngles theta;
        theta.fill(99.0);
        ik.legSolver(c.torso, c.ankle, theta);
        EXPECT_EQ(theta[0], 0.0);
        expectAngles(theta, c.expected, 1e-3);
        // The sole stays parallel to the torso: the pitches cancel, as do the rolls.
        EXPECT_NEAR(theta[3] + theta[4] + theta[5], 0.0, 1e-5);
        EXPECT_NEAR(theta[2] + theta[6], 0.0, 1e-9);
    }
}

// The geometric solvers do not test reachability: out of reach, hip pitch,
// knee and ankle pitch come out NaN (the rolls stay finite).
TEST(GeometricLegSolver, WhereTheReachEndsForEachRobotType) {
    const struct {
        int type;
        float lastReachable;  // ankle z (mm) with the ankle straight below the hip
        float firstOutOfReach;
        float nearTheHip;  // ankle 5 mm below the hip: too near to fold the leg to
    } cases[] = {
        {0, -0.04f, -0.06f, 215.0f},
        {1, -18.38f, -18.40f, 196.68f},
        {3, -27.20f, -27.23f, 187.13f},
    };
    const InverseKinematic ik;
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        configureRobotType(c.type);
        LegAngles theta{};
        ik.legSolver({0, 0, 0}, {0, 0, c.lastReachable}, theta);
        for (std::size_t i = 1; i <= 6; ++i) {
            EXPECT_TRUE(std::isfinite(theta[i])) << i;
        }
        for (const float z : {c.firstOutOfReach, -250.0f, c.nearTheHip}) {
            ik.legSolver({0, 0, 0}, {0, 0, z}, theta);
            EXPECT_TRUE(std::isfinite(theta[2])) << z;
            EXPECT_TRUE(std::isnan(theta[3])) << z;
            EXPECT_TRUE(std::isnan(theta[4])) << z;
            EXPECT_TRUE(std::isnan(theta[5])) << z;
            EXPECT_TRUE(std::isfinite(theta[6])) << z;
            for (const bool right : {false, true}) {
                testing::internal::CaptureStdout();  // the hip-below-ankle warning
                ik.legSolverWith1({0, 0, 0}, {0, 0, z}, theta, right, 10.0);
                testing::internal::GetCapturedStdout();
                EXPECT_TRUE(std::isnan(theta[4]) && std::isnan(theta[5]) && std::isnan(theta[6])) << z;
            }
        }
    }
}

// Moving the ankle target moves the ankle of the forward kinematics by as much.
// The two models differ a little (the forward chain offsets the shank by 5 mm
// sideways in its own frame, which the solver's initial angles only make up
// for near the stretched leg), so the match is to a few millimetres; type 3
// has no geometry of its own in the forward kinematics and only the sole is
// compared.
TEST(GeometricLegSolver, AgreesWithTheForwardKinematics) {
    const struct {
        int type;
        double positionTolerance;  // mm, over ankle moves of up to 40 mm
    } cases[] = {{0, 3.0}, {1, 10.0}, {3, -1.0}};
    const InverseKinematic ik;
    for (const auto& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        configureRobotType(c.type);
        for (const bool right : {false, true}) {
            LegAngles theta{};
            ik.legSolver({0, 0, 0}, {0, 0, 0}, theta);
            const ForwardKinematic rest = forwardOf(theta, right);
            const Matrix<4, 4>& restAnkle = right ? rest.rightankle : rest.leftankle;
            for (int x = -40; x <= 40; x += 20) {
                for (int y = -20; y <= 20; y += 20) {
                    for (int z = 20; z <= 60; z += 20) {
                        const Vector ankle(x, right ? -y : y, z);
                        ik.legSolver({0, 0, 0}, ankle, theta);
                        EXPECT_LT(soleTilt(theta, right), 1e-4) << ankle;
                        if (c.positionTolerance < 0) {
                            continue;
                        }
                        const ForwardKinematic fk = forwardOf(theta, right);
                        const Matrix<4, 4>& m = right ? fk.rightankle : fk.leftankle;
                        EXPECT_NEAR((m.get(0, 3) - restAnkle.get(0, 3)) * 1000, ankle.x, c.positionTolerance)
                            << ankle;
                        EXPECT_NEAR((m.get(1, 3) - restAnkle.get(1, 3)) * 1000, ankle.y, c.positionTolerance)
                            << ankle;
                        EXPECT_NEAR((m.get(2, 3) - restAnkle.get(2, 3)) * 1000, ankle.z, c.positionTolerance)
                            << ankle;
                    }
                }
            }
        }
    }
}

TEST(YawPitchLegSolver, WithoutYawPitchItIsTheGeometricSolver) {
    const InverseKinematic ik;
    for (const int type : {0, 1, 3}) {
        configureRobotType(type);
        for (const bool right : {false, true}) {
            for (const Vector& ankle : {Vector(0, 0, 0), Vector(20, 10, 40), Vector(-30, -15, 20)}) {
                LegAngles plain{};
                LegAngles with1{};
                ik.legSolver({0, 0, 0}, ankle, plain);
                ik.legSolverWith1({0, 0, 0}, ankle, with1, right, 0.0);
                EXPECT_EQ(with1[1], 0.0);
                for (std::size_t i = 2; i <= 6; ++i) {
                    EXPECT_NEAR(with1[i], plain[i], 1e-3) << "type " << type << " " << ankle;
                }
            }
        }
    }
}

TEST(YawPitchLegSolver, TiltedHipKeepsTheSoleLevel) {
    configureRobotType(0);
    const InverseKinematic ik;
    LegAngles theta{};
    ik.legSolverWith1({0, 0, 0}, {0, 0, 30}, theta, true, 10.0);
    expectAngles(theta, {10, -0.627, 36.123, -61.324, 32.255, 0.189}, 2e-3);
    ik.legSolverWith1({0, 0, 0}, {0, 0, 30}, theta, false, 10.0);
    expectAngles(theta, {10, 0.627, 36.123, -61.324, 32.255, -0.189}, 2e-3);

    // Over the gaits' range of ankle moves and yaw-pitches the sole ends up
    // within a fifth of a degree of level (uncorrected it would be degrees
    // off); the residue grows with the sideways and forward ankle move.
    for (const double eng1 : {-20.0, -10.0, 5.0, 20.0}) {
        for (const bool right : {false, true}) {
            for (const Vector& ankle : {Vector(0, 0, 0), Vector(30, 0, 60), Vector(-30, 10, 20)}) {
                ik.legSolverWith1({0, 0, 0}, ankle, theta, right, eng1);
                EXPECT_EQ(theta[1], eng1);
                EXPECT_LT(soleTilt(theta, right), 0.2) << eng1 << " " << ankle;
            }
        }
    }
}

TEST(YawPitchLegSolver, HipBelowTheAnkleIsReportedAndStillSolved) {
    configureRobotType(0);
    const InverseKinematic ik;
    LegAngles theta{};
    testing::internal::CaptureStdout();
    ik.legSolverWith1({0, 0, 0}, {0, 0, 240}, theta, false, 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " " + std::string(64, '*') + "\n");
    EXPECT_TRUE(std::isfinite(theta[2]));

    testing::internal::CaptureStdout();
    ik.legSolverWith1({0, 0, 0}, {0, 0, 30}, theta, false, 0.0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

TEST(AnalyticLegSolver, SolvesThroughTheModelInSimulatorSigns) {
    const InverseKinematic ik;
    const InverseKinematic::SensedLeg sensed{};
    const InverseKinematic::SensedLeg otherSensed{0.3, -0.2, 0.5, -1.0, 0.4, 0.1};
    for (const bool right : {false, true}) {
        SCOPED_TRACE(right ? "right" : "left");
        LegAngles theta{};
        ASSERT_TRUE(ik.legSolver({0, 0, 0}, {0, 0, 25}, theta, right, sensed));
        // The model's (0, 0, -0.43584, 0.96708, -0.53124, 0) radians, pitches reversed.
        expectAngles(theta, {0, 0, 24.9719, -55.4097, 30.4379, 0}, 1e-3);

        LegAngles moved{};
        ASSERT_TRUE(ik.legSolver({0, 0, -25}, {0, 0, 0}, moved, right, otherSensed));
        expectAngles(moved, {theta[1], theta[2], theta[3], theta[4], theta[5], theta[6]}, 1e-4);

        // Zero inputs ask for the stretched leg.
        ASSERT_TRUE(ik.legSolver({0, 0, 0}, {0, 0, 0}, theta, right, sensed));
        expectAngles(theta, {0, 0, 0, 0, 0, 0}, 1e-6);
    }

    LegAngles rolled{};
    ASSERT_TRUE(ik.legSolver({0, 0, 0}, {0, 0, 25}, rolled, false, sensed, 0.1, 0.0, 0.0));
    expectAngles(rolled,
                 {0, -0.01023 * kRadToDeg, 0.43487 * kRadToDeg, -0.9649 * kRadToDeg, 0.53003 * kRadToDeg,
                  0.11023 * kRadToDeg},
                 1e-3);
}

TEST(AnalyticLegSolver, UnreachableTargetLeavesTheAnglesAlone) {
    const InverseKinematic ik;
    LegAngles theta;
    theta.fill(7.0);
    EXPECT_FALSE(ik.legSolver({0, 0, 0}, {0, 0, -45}, theta, false, {}));
    EXPECT_FALSE(ik.legSolver({0, 0, 0}, {0, 110, 0}, theta, true, {}));  // under the other hip
    EXPECT_FALSE(ik.legSolver({0, 0, 0}, {0, 0, 25}, theta, true, {}, 0.0, 0.0,
                              std::numeric_limits<double>::quiet_NaN()));
    for (const double t : theta) {
        EXPECT_EQ(t, 7.0);
    }
}
