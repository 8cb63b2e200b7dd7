#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "Kinematics/AnalyticKinematics.h"

namespace {

template <std::size_t N>
bool sameAngles(const std::array<double, N>& a, const std::array<double, N>& b, double tolerance) {
    for (std::size_t i = 0; i < N; ++i) {
        if (!(std::fabs(a[i] - b[i]) <= tolerance)) {
            return false;
        }
    }
    return true;
}

// Joint order of the centre of mass: head 2, left arm 5, left leg 6, right leg 6, right arm 5.
constexpr std::size_t kLeftElbowRoll = 2 + 3;
constexpr std::size_t kRightElbowRoll = 2 + 5 + 6 + 6 + 3;

}  // namespace

TEST(AnalyticCenterOfMass, StandingAndBentElbows) {
    const AnalyticKinematics model;
    std::vector<double> joints(24, 0.0);
    const auto standing = model.calculateCenterOfMass(joints);
    EXPECT_NEAR(standing.pointX, 24.3915, 1e-4);
    EXPECT_NEAR(standing.pointY, -0.2329, 1e-4);
    EXPECT_NEAR(standing.pointZ, -62.4715, 1e-4);
    EXPECT_EQ(standing.angleX, 0.0);
    EXPECT_EQ(standing.angleY, 0.0);
    EXPECT_EQ(standing.angleZ, 0.0);

    joints[kLeftElbowRoll] = -1.0;
    joints[kRightElbowRoll] = 1.0;
    const auto bent = model.calculateCenterOfMass(joints);
    EXPECT_NEAR(bent.pointX, 20.8016, 1e-4);
    EXPECT_NEAR(bent.pointY, -0.1609, 1e-4);
    EXPECT_NEAR(bent.pointZ, -62.4715, 1e-4);
}

TEST(AnalyticCenterOfMass, RefusesAnythingButTwentyFourAngles) {
    const AnalyticKinematics model;
    EXPECT_THROW(model.calculateCenterOfMass(std::vector<double>(23, 0.0)), std::invalid_argument);
    EXPECT_THROW(model.calculateCenterOfMass(std::vector<double>(25, 0.0)), std::invalid_argument);
    EXPECT_THROW(model.calculateCenterOfMass({}), std::invalid_argument);
}

TEST(AnalyticHeadInverse, CameraPoseBackToHeadAngles) {
    const AnalyticKinematics model;
    const struct {
        double yaw, pitch;
        bool solvable;  // yaws in [-0.5149, 0.672] are taken with the other sign
    } cases[] = {{-0.3, 0.2, true}, {0.3, 0.2, false}, {1.0, -0.3, true}};
    for (const bool top : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message()
                         << (top ? "top" : "bottom") << " camera, yaw " << c.yaw << " pitch " << c.pitch);
            Transform camera;
            model.forwardCamera(camera, c.yaw, c.pitch, top);
            const auto solutions = model.inverseHead(camera, false, top);
            if (!c.solvable) {
                EXPECT_TRUE(solutions.empty());
                continue;
            }
            ASSERT_EQ(solutions.size(), 1u);
            EXPECT_TRUE(sameAngles(solutions[0], {c.yaw, c.pitch}, 1e-9));
            EXPECT_TRUE(model.inverseHead(camera, true, top).empty());  // with angles: none
        }
    }
    // The head at rest, given as numbers: yaw 0 is "negated" to -0, which is the same pose.
    const auto atRest = model.inverseHead(53.9, 0.0, 194.4, 0.0, 0.0, 0.0, false, true);
    ASSERT_EQ(atRest.size(), 1u);
    EXPECT_TRUE(sameAngles(atRest[0], {0.0, 0.0}, 1e-9));
}

TEST(AnalyticArmInverse, ForwardOfInverseGivesTheJointsBack) {
    const AnalyticKinematics model;
    Transform hand;
    model.forwardLeftHand(hand, 0.3, 0.2, 0.4, -0.8, 0.1);
    auto left = model.inverseLeftHand(hand);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_TRUE(sameAngles(left[0], {0.3, 0.2, 0.4, -0.8, 0.1}, 1e-9));

    model.forwardRightHand(hand, 0.3, -0.2, 0.4, 0.8, 0.1);
    auto right = model.inverseRightHand(hand);
    ASSERT_EQ(right.size(), 1u);
    EXPECT_TRUE(sameAngles(right[0], {0.3, -0.2, 0.4, 0.8, 0.1}, 1e-9));

    // Only the elbow bent: shoulder pitch +0 and -0 both pass.
    model.forwardLeftHand(hand, 0, 0, 0, -0.3, 0);
    left = model.inverseLeftHand(hand);
    ASSERT_EQ(left.size(), 2u);
    for (const auto& s : left) {
        EXPECT_TRUE(sameAngles(s, {0, 0, 0, -0.3, 0}, 1e-9));
    }
    model.forwardRightHand(hand, 0, 0, 0, 0.3, 0);
    right = model.inverseRightHand(hand);
    ASSERT_EQ(right.size(), 2u);
    for (const auto& s : right) {
        EXPECT_TRUE(sameAngles(s, {0, 0, 0, 0.3, 0}, 1e-9));
    }
}

TEST(AnalyticArmInverse, UnreachableAndStraightArms) {
    const AnalyticKinematics model;
    // A straight right elbow lies outside the right arm's elbow range.
    Transform hand;
    model.forwardRightHand(hand, 0.3, -0.2, 0.4, 0.0, 0.1);
    EXPECT_TRUE(model.inverseRightHand(hand).empty());
    // Farther from the shoulder than the arm is long.
    EXPECT_TRUE(model.inverseLeftHand(300.0, 113.0, 100.0, 0, 0, 0).empty());
    EXPECT_TRUE(model.inverseRightHand(300.0, -113.0, 100.0, 0, 0, 0).empty());
    // A target with a singular rotation block cannot be solved.
    Transform flat;  // zero rotation block, within the arm's reach
    flat.B(0) = 200.0;
    flat.B(1) = 113.0;
    flat.B(2) = 100.0;
    EXPECT_THROW(model.inverseLeftHand(flat), SingularMatrixInvertionException);
}
