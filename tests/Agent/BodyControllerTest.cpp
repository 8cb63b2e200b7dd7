/*
 * Checks how requests addressed by part, number and side reach single joints, and what joint
 * message comes out. A test builds a BoundAgent and calls adjustJoints() to start a cycle, which
 * takes over the sensed angles and sets every speed back to 0. Speeds set after that are read back
 * through jointMessage(). The order matters: a sensed angle changed after adjustJoints() does not
 * count until the next cycle.
 */
#include <gtest/gtest.h>

#include <string>

#include "Agent/BodyController.h"
#include "Support/BoundAgent.h"
#include "Support/EffectorText.h"
#include "WorldModel/Joint.h"

namespace {

// The parts are joined without a separator, so comparing with this text pins the joint order and
// the plain form of zero as well as the values.
std::string zeroMessage() {
    std::string message;
    for (const std::string& name : jointOrder)
        message += "(" + name + " 0)";
    return message;
}

TEST(BodyController, NothingSetSendsSpeedZeroOnAll24JointsInOrder) {
    BoundAgent bound;
    bound.agent.bControl.adjustJoints();
    EXPECT_EQ(bound.jointMessage(), zeroMessage());
}

TEST(BodyController, EachPartCarriesTheJointBoundToIt) {
    BoundAgent bound;
    BodyController& body = bound.agent.bControl;
    // A distinct sensed angle on every joint: the k-th joint of the message at k / 10 degrees.
    for (std::size_t k = 0; k < jointOrder.size(); ++k)
        bound.joint(jointOrder[k])->setAngle((k + 1) / 10.0f);
    body.adjustJoints();

    // Each joint, driven through its own place, is sent back to 0: speed -angle.
    for (const std::string& name : jointOrder) {
        const JointPlace place = placeOf(name);
        ASSERT_TRUE(body.fastSetJoint(place.part, place.number, place.side, 0));
    }
    const std::vector<JointPart> parts = jointParts(bound.jointMessage());
    ASSERT_EQ(parts.size(), jointOrder.size());
    for (std::size_t k = 0; k < parts.size(); ++k) {
        EXPECT_EQ(parts[k].name, jointOrder[k]);
        // Joint k is sensed at (k + 1) / 10 degrees, so the first must get -0.1 and the 24th -2.4.
        // No two speeds are equal, so two joints bound to each other's places would be noticed.
        EXPECT_NEAR(parts[k].speed, -static_cast<double>(k + 1) / 10, 1e-6) << parts[k].name;
    }
}

TEST(BodyController, TheLastCallInACycleDecidesAndTheNextCycleStartsAtZero) {
    BoundAgent bound;
    BodyController& body = bound.agent.bControl;
    body.adjustJoints();
    body.rotateJoint(BodyController::kArmPart, 3, true, 2);
    // Replaces the 2 instead of adding to it; a sum would send 0.5.
    body.rotateJoint(BodyController::kArmPart, 3, true, -1.5f);
    EXPECT_NE(bound.jointMessage().find("(rae3 -1.5)"), std::string::npos);

    body.adjustJoints();
    EXPECT_EQ(bound.jointMessage(), zeroMessage());
}

struct DispatchCase {
    const char* name;
    int robotType;
    int part, index;
    bool side;
    const char* driven;  // the joint that gets a speed, or "" for none
    float speed;
    bool result;
};
// GoogleTest finds this by argument-dependent lookup and prints the row's name on a failure
// instead of its raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* out) { *out << c.name; }

class SetJoint : public testing::TestWithParam<DispatchCase> {};

// From rest, target 20 with gain 100 and tolerance 1: the speed is the joint's cap.
TEST_P(SetJoint, DrivesTheChosenJointWithItsCap) {
    const DispatchCase& c = GetParam();
    BoundAgent bound(c.robotType);
    bound.agent.bControl.adjustJoints();
    // False means that a driven joint is still outside the tolerance. When no joint is driven the
    // result is true, so such a request does not hold up a caller that waits for arrival.
    EXPECT_EQ(bound.agent.bControl.setJoint(c.part, c.index, c.side, 20, 100, 1), c.result);
    for (const JointPart& part : jointParts(bound.jointMessage()))
        EXPECT_FLOAT_EQ(static_cast<float>(part.speed), part.name == c.driven ? c.speed : 0.0f) << part.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SetJoint,
    testing::Values(DispatchCase{"HeadIgnoresSide", 0, 0, 2, true, "he2", 6, false},
                    DispatchCase{"Arm", 0, 1, 3, true, "rae3", 6, false},
                    DispatchCase{"AnklePitchOfType2", 2, 2, 5, false, "lle5", 8.80667f, false},
                    DispatchCase{"AnkleRollOfType2", 2, 2, 6, true, "rle6", 3.47234f, false},
                    DispatchCase{"OtherLegJointOfType2", 2, 2, 3, false, "", 0, true},
                    DispatchCase{"AnkleOfOtherType", 0, 2, 5, false, "", 0, true},
                    DispatchCase{"UnknownPart", 0, 3, 1, false, "", 0, true},
                    DispatchCase{"NumberBelowTheLimb", 0, 1, 0, false, "", 0, true},
                    DispatchCase{"NumberBeyondTheLimb", 2, 2, 8, true, "", 0, true}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return info.param.name; });

TEST(BodyController, FastSetAndRotateJointReportAsTheirControllers) {
    BoundAgent bound;
    BodyController& body = bound.agent.bControl;
    body.adjustJoints();
    EXPECT_TRUE(body.fastSetJoint(BodyController::kLegPart, 4, false, -30));
    // The raw speed -8 is kept as it is and only reported as over the limit of 6, while the fast
    // call above cuts -30 to -6 and still returns true.
    EXPECT_FALSE(body.rotateJoint(BodyController::kArmPart, 2, false, -8));
    EXPECT_TRUE(body.rotateJoint(BodyController::kHeadPart, 1, false, 6));
    // A part number that matches no limb gives true and changes nothing: the message below still
    // has its 24 joints.
    EXPECT_TRUE(body.fastSetJoint(7, 1, false, 30));
    EXPECT_TRUE(body.rotateJoint(-1, 1, false, 30));
    const std::string message = bound.jointMessage();
    EXPECT_NE(message.find("(lle4 -6)"), std::string::npos) << message;
    EXPECT_NE(message.find("(lae2 -8)"), std::string::npos) << message;
    EXPECT_NE(message.find("(he1 6)"), std::string::npos) << message;
    EXPECT_EQ(jointParts(message).size(), 24u);
}

}  // namespace
