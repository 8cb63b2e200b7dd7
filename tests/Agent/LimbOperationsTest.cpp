/*
 * Checks the agent's limb operations from the call down to the speeds in the joint message, and
 * also its pose setters and its leg inverse kinematics. The speed tests begin with Body::sense(),
 * which fixes the sensed angles and clears earlier commands, then run an operation and read
 * driven(). Each table row goes through two tests: one with all joints far from the target, and
 * one with all joints at the target and then one at a time away from it. The kinematics tests look
 * at no message but at the angles written to theta.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <limits>
#include <set>
#include <string>

#include "Agent/BasicAgent.h"
#include "Support/BoundAgent.h"
#include "Support/EffectorText.h"
#include "WorldModel/Joint.h"

namespace {

constexpr float kTarget = 20;  // degrees; from rest every driven joint gets the cap, 6

// A bound body agent that can start a cycle with chosen sensed angles.
struct Body : BoundAgent {
    // Starts a cycle in which every joint is sensed at `angle`, except `odd` at `oddAngle`.
    void sense(float angle, std::string_view odd = "", float oddAngle = 0) {
        // The angles are set before the cycles start, because a joint's angle counts only once
        // adjustJoints() has taken it over.
        for (const std::string& name : jointOrder)
            joint(name)->setAngle(name == odd ? oddAngle : angle);
        // Two cycles, so that no speed commanded before is still expected to move a joint.
        agent.bControl.adjustJoints();
        // The first call makes the old speed the last command, which the prediction still adds;
        // the second puts the 0 of the empty cycle in its place.
        agent.bControl.adjustJoints();
    }
    // The joints sent a speed other than 0, in message order.
    std::vector<JointPart> driven() const {
        // A joint that was asked for but got speed 0 looks the same here as one that was not asked
        // for, so the tests choose targets that give the expected joints a speed.
        std::vector<JointPart> moving;
        for (const JointPart& part : jointParts(jointMessage()))
            if (part.speed != 0)
                moving.push_back(part);
        return moving;
    }
};

struct GroupCase {
    const char* name;
    std::function<bool(BasicAgent&)> run;  // drives towards kTarget, gain 100, tolerance 1
    std::set<std::string> joints;          // the joints it drives
    bool reportsArrival;                   // false: always true (the fast operations)
};
void PrintTo(const GroupCase& c, std::ostream* out) { *out << c.name; }

// Joint numbers start at 1: all({"lae", "rae"}, 4) gives lae1 to lae4 and rae1 to rae4.
std::set<std::string> all(std::initializer_list<const char*> prefixes, int count) {
    std::set<std::string> names;
    for (const char* prefix : prefixes)
        for (int j = 1; j <= count; ++j)
            names.insert(prefix + std::to_string(j));
    return names;
}

std::set<std::string> allJoints() { return {jointOrder.begin(), jointOrder.end()}; }

class LimbOperation : public testing::TestWithParam<GroupCase> {};

TEST_P(LimbOperation, DrivesEveryJointItNamesWhateverTheOthersReport) {
    const GroupCase& c = GetParam();
    Body body;
    body.sense(0);
    // Every joint is 20 degrees short of the target, so an operation that reports arrival must
    // return false, while the fast ones return true regardless.
    EXPECT_EQ(c.run(body.agent), !c.reportsArrival);
    std::set<std::string> moved;
    for (const JointPart& part : body.driven()) {
        EXPECT_EQ(part.speed, 6) << part.name;
        moved.insert(part.name);
    }
    // Comparing whole sets catches a joint of the wrong side as well as one left out. An operation
    // that stopped at the first joint not yet arrived would leave out the rest of its group.
    EXPECT_EQ(moved, c.joints);
}

TEST_P(LimbOperation, ArrivesOnlyWhenEveryJointHas) {
    const GroupCase& c = GetParam();
    Body body;
    body.sense(kTarget);
    EXPECT_TRUE(c.run(body.agent));
    EXPECT_TRUE(body.driven().empty());

    // One joint still far off: the operation has not arrived, and that joint moves.
    for (const std::string& far : c.joints) {
        // Each round senses again, because the speed given to the joint of the previous round
        // would otherwise shift where that joint is expected.
        body.sense(kTarget, far, 0);
        EXPECT_EQ(c.run(body.agent), !c.reportsArrival) << far;
        const auto moving = body.driven();
        // An assertion that ends the test, since moving[0] must not be read from an empty list.
        ASSERT_EQ(moving.size(), 1u) << far;
        EXPECT_EQ(moving[0].name, far);
    }
}

// The groups follow from 7 joints per leg, 4 per arm and 2 in the head, together 2 * 7 + 2 * 4 + 2
// = 24. The row names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(
    Table, LimbOperation,
    testing::Values(
        GroupCase{"setLeg", [](BasicAgent& a) { return a.setLeg(4, true, kTarget, 100, 1); }, {"rle4"}, true},
        GroupCase{
            "setHand", [](BasicAgent& a) { return a.setHand(1, false, kTarget, 100, 1); }, {"lae1"}, true},
        GroupCase{"setHead", [](BasicAgent& a) { return a.setHead(2, kTarget, 100, 1); }, {"he2"}, true},
        GroupCase{"fastSetLeg",
                  [](BasicAgent& a) { return a.fastSetLeg(2, false, kTarget, 100, 1); },
                  {"lle2"},
                  false},
        GroupCase{"fastSetHand",
                  [](BasicAgent& a) { return a.fastSetHand(4, true, kTarget, 100, 1); },
                  {"rae4"},
                  false},
        GroupCase{
            "fastSetHead", [](BasicAgent& a) { return a.fastSetHead(1, kTarget, 100, 1); }, {"he1"}, false},
        GroupCase{"setAll", [](BasicAgent& a) { return a.setAll(kTarget, 100, 1); }, allJoints(), true},
        GroupCase{"setAllBothLeg", [](BasicAgent& a) { return a.setAllBothLeg(kTarget, 100, 1); },
                  all({"lle", "rle"}, 7), true},
        GroupCase{"setAllBothHand", [](BasicAgent& a) { return a.setAllBothHand(kTarget, 100, 1); },
                  all({"lae", "rae"}, 4), true},
        GroupCase{"setAllLeg", [](BasicAgent& a) { return a.setAllLeg(true, kTarget, 100, 1); },
                  all({"rle"}, 7), true},
        GroupCase{"setAllHand", [](BasicAgent& a) { return a.setAllHand(false, kTarget, 100, 1); },
                  all({"lae"}, 4), true},
        GroupCase{"setAllHead", [](BasicAgent& a) { return a.setAllHead(kTarget, 100, 1); }, all({"he"}, 2),
                  true},
        GroupCase{"setBothLeg",
                  [](BasicAgent& a) { return a.setBothLeg(3, kTarget, 100, 1); },
                  {"lle3", "rle3"},
                  true},
        GroupCase{"setBothHand",
                  [](BasicAgent& a) { return a.setBothHand(2, kTarget, 100, 1); },
                  {"lae2", "rae2"},
                  true}),
    [](const testing::TestParamInfo<GroupCase>& info) { return info.param.name; });

TEST(LimbOperations, RawSpeedsAreStoredUncappedAndReportedAgainstSix) {
    Body body;
    body.sense(0);
    EXPECT_FALSE(body.agent.rotateHand(2, false, -8));
    EXPECT_TRUE(body.agent.rotateLeg(7, true, 5.5f));
    // NaN is stored as speed 0 and counts as within the limit, so he1 is absent from the expected
    // list.
    EXPECT_TRUE(body.agent.rotateHead(1, std::numeric_limits<float>::quiet_NaN()));
    const std::vector<JointPart> expected = {{"lae2", -8}, {"rle7", 5.5}};
    EXPECT_EQ(body.driven(), expected);
}

TEST(LimbOperations, AJointNumberOutsideTheLimbDrivesNothing) {
    Body body;
    body.sense(0);
    // The numbers lie just past the ends of each limb: legs stop at 7, arms start at 1 and the
    // head stops at 2. Each call returns true because there is no joint left to wait for.
    EXPECT_TRUE(body.agent.setLeg(8, false, kTarget, 100, 1));
    EXPECT_TRUE(body.agent.setHand(0, true, kTarget, 100, 1));
    EXPECT_TRUE(body.agent.setHead(3, kTarget, 100, 1));
    EXPECT_TRUE(body.agent.rotateLeg(-1, true, 3));
    EXPECT_TRUE(body.driven().empty());
}

TEST(LimbOperations, PosesTakeTranslationAndRotationSeparately) {
    Body body;
    Matrix<4, 4> turned;
    // The fourth value of each row and the whole bottom row differ from what a pose should hold,
    // so copying the full matrix instead of its 3x3 rotation would be noticed.
    turned.setElements(1, 2, 3, 40, 4, 5, 6, 50, 7, 8, 9, 60, 70, 80, 90, 5);
    body.agent.setLegPosition(true, Vector(0.1f, -0.2f, 0.3f));
    // Set after the translation, so this also shows that the rotation leaves 0.1, -0.2 and 0.3 in
    // place.
    body.agent.setLegRotation(true, turned);
    body.agent.setHandRotation(false, turned);

    Matrix<4, 4> expected;  // a new pose: zeros with (3, 3) = 1
    expected.setElements(1, 2, 3, 0.1f, 4, 5, 6, -0.2f, 7, 8, 9, 0.3f, 0, 0, 0, 1);
    Matrix<4, 4> hand;
    hand.setElements(1, 2, 3, 0, 4, 5, 6, 0, 7, 8, 9, 0, 0, 0, 0, 1);
    // No call names the left leg, so its pose must still equal a default matrix.
    const Matrix<4, 4> untouched;
    for (std::size_t i = 0; i < 4; ++i)
        for (std::size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(body.agent.bControl.getLegPose(true).get(i, j), expected.get(i, j)) << i << "," << j;
            EXPECT_EQ(body.agent.bControl.getHandPose(false).get(i, j), hand.get(i, j)) << i << "," << j;
            EXPECT_EQ(body.agent.bControl.getLegPose(false).get(i, j), untouched.get(i, j)) << i << "," << j;
        }
}

// Millimetres in, degrees out; zero inputs ask for the nearly stretched leg.
TEST(LimbOperations, SolveIkLegWritesTheGeometricSolution) {
    BoundAgent body;
    InverseKinematic::LegAngles theta{};
    EXPECT_TRUE(body.agent.solveIkLeg(Vector(0, 0, 0), Vector(0, 0, 0), theta, true, 1, 2, 3));
    // The angles stand at theta[1] to theta[6], matching the joint numbers. Hip pitch, knee and
    // ankle pitch cancel out, 2.604 - 2.8572 + 0.2532 = 0, which keeps the foot level.
    const std::array<double, 6> expected = {0, 0, 2.604, -2.8572, 0.2532, 0};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(theta[i + 1], expected[i], 1e-3) << i + 1;
}

TEST(LimbOperations, SolveIkLeg1SolvesEitherLegWithTheFootRotationGiven) {
    BoundAgent body;
    body.agent.bControl.adjustJoints();
    constexpr double kUntouched = -99;
    for (bool side : {false, true}) {
        SCOPED_TRACE(side ? "right" : "left");
        // The rotation goes in as radians and the joint angles come out as degrees: 0.1 is about
        // 5.73 degrees, so the three pitch angles must add up to -5.73.
        for (double pitch : {0.0, 0.1}) {  // radians
            InverseKinematic::LegAngles theta{};
            // The marker shows which entries the solver writes; theta[0] belongs to no joint and
            // must keep it.
            theta.fill(kUntouched);
            ASSERT_TRUE(body.agent.solveIkLeg1(Vector(0, 0, 0), Vector(0, 0, 40), theta, side, 0, pitch, 0));
            EXPECT_EQ(theta[0], kUntouched);
            EXPECT_LT(theta[4], -60) << "the ankle raised 40 mm bends the knee";
            // Hip pitch, knee and ankle pitch add up to the foot's pitch, here in degrees.
            EXPECT_NEAR(theta[3] + theta[4] + theta[5], -pitch * 180 / 3.14159265358979, 1e-3);
            // The target is neither shifted nor turned sideways, so the hip roll and the ankle
            // roll stay at 0.
            EXPECT_NEAR(theta[2], 0, 1e-9);
            EXPECT_NEAR(theta[6], 0, 1e-9);
        }
    }

    InverseKinematic::LegAngles theta{};
    theta.fill(kUntouched);
    // 250 mm the other way is farther than the leg can stretch. The solver must find this out
    // before it writes anything, so that a caller can go on using its old angles.
    EXPECT_FALSE(body.agent.solveIkLeg1(Vector(0, 0, 0), Vector(0, 0, -250), theta, false, 0, 0, 0));
    for (double angle : theta)
        EXPECT_EQ(angle, kUntouched) << "an unreachable pose leaves theta as it was";
}

}  // namespace
