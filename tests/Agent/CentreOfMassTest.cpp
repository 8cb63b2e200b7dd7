#include <gtest/gtest.h>

#include <limits>
#include <utility>
#include <vector>

#include "Agent/BasicAgent.h"
#include "Agent/CentreOfMass.h"
#include "Support/BoundAgent.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

namespace {

// Every joint at 0 (robot type 0). The segment centres are, per side, thigh
// (0, y, -0.155), shank (0.005, y, -0.28), foot (0.03, y, -0.375) with
// y = -+0.055, upper arm (0.02, -+0.108, 0.075), lower arm (0.14, -+0.108, 0.084),
// and the head centre (0, 0, 0.155). The torso weighs in the total only.
TEST(FindCOM, WeighsTheSegmentCentresOfTheSensedPose) {
    BoundAgent body;
    body.agent.bControl.adjustJoints();
    const Vector com = body.agent.findCOM();
    constexpr double total = 4607.1;
    EXPECT_NEAR(com.getX(), 2 * (350 * 0.005 + 200 * 0.03 + 220 * 0.02 + 235 * 0.14) / total, 1e-6);
    EXPECT_NEAR(com.getY(), 0, 1e-6);
    EXPECT_NEAR(com.getZ(),
                (2 * (490 * -0.155 + 350 * -0.28 + 200 * -0.375 + 220 * 0.075 + 235 * 0.084) + 400 * 0.155) /
                    total,
                1e-6);
}

TEST(FindCOM, FollowsTheAnglesSensedThisCycle) {
    BoundAgent body;
    body.agent.bControl.adjustJoints();
    const Vector standing = body.agent.findCOM();

    // Both hips bent forward 30 degrees: the legs swing forward.
    body.agent.WM->getLegJoint(3, 0)->setAngle(30);
    body.agent.WM->getLegJoint(3, 1)->setAngle(30);
    EXPECT_EQ(body.agent.findCOM().getX(), standing.getX()) << "angles count once the cycle has taken them";
    body.agent.bControl.adjustJoints();
    const Vector bent = body.agent.findCOM();
    EXPECT_GT(bent.getX(), standing.getX() + 0.01);
    EXPECT_NEAR(bent.getY(), 0, 1e-6);
}

TEST(IsInCOM, StandingStillIsNoneAndAFallIsFall) {
    BoundAgent body;
    body.agent.bControl.adjustJoints();
    EXPECT_EQ(body.agent.isInCOM(), NONE);
    body.agent.WM->mySelf->setAccellerator(Vector(-9, 0, 3));
    EXPECT_EQ(body.agent.isInCOM(), FALL);
}

// Whole poses, from the sensed joints to the answer: which ankle points are
// compared and which one a lifted foot leaves (a left/right or ankle/foot mix-up
// changes the answer of at least one row).
struct PoseCase {
    const char* name;
    std::vector<std::pair<const char*, float>> joints;  // effector name, sensed degrees
    COMD side;
};
void PrintTo(const PoseCase& c, std::ostream* out) { *out << c.name; }

class IsInCOMPose : public testing::TestWithParam<PoseCase> {};

TEST_P(IsInCOMPose, ClassifiesTheSensedPose) {
    const PoseCase& c = GetParam();
    BoundAgent body;
    for (const auto& [name, angle] : c.joints)
        body.joint(name)->setAngle(angle);
    body.agent.bControl.adjustJoints();
    EXPECT_EQ(body.agent.isInCOM(), c.side);
}

INSTANTIATE_TEST_SUITE_P(
    Table, IsInCOMPose,
    testing::Values(
        // One leg moved: its ankle is higher, and only its point is compared.
        PoseCase{"LeftKneeBent", {{"lle4", -90}}, BACK},
        PoseCase{"RightLegSwungForward", {{"rle3", 100}}, FRONT},
        PoseCase{"LeftLegRolledOut", {{"lle2", 30}}, LEFT},
        PoseCase{"RightLegRolledOut", {{"rle2", -30}}, RIGHT},
        // Both legs moved alike: the feet stay level and both points count.
        PoseCase{"BothLegsRolledLeft", {{"lle2", 30}, {"rle2", 30}}, LEFT},
        PoseCase{"BothLegsRolledRight", {{"lle2", -30}, {"rle2", -30}}, RIGHT},
        PoseCase{"BothLegsBentBack", {{"lle3", -60}, {"lle4", -60}, {"rle3", -60}, {"rle4", -60}}, BACK},
        PoseCase{"BothLegsForward", {{"lle3", 60}, {"rle3", 60}}, FRONT},
        // The ankles are 0.08 m in front of the centre of mass, the foot centres 0.13 m.
        PoseCase{"AnklesNotFeetAreCompared", {{"lle3", 35}, {"rle3", 35}}, NONE}),
    [](const testing::TestParamInfo<PoseCase>& info) { return info.param.name; });

struct SupportCase {
    const char* name;
    Vector com, left, right;
    double leftZ, rightZ;
    COMD side;
};
void PrintTo(const SupportCase& c, std::ostream* out) { *out << c.name; }

class SupportSide : public testing::TestWithParam<SupportCase> {};

TEST_P(SupportSide, Classifies) {
    const SupportCase& c = GetParam();
    EXPECT_EQ(supportSide(c.com, c.left, c.right, c.leftZ, c.rightZ), c.side);
}

const Vector kLeftAnkle(0, 0.055f, -0.335f);
const Vector kRightAnkle(0, -0.055f, -0.335f);
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

INSTANTIATE_TEST_SUITE_P(
    Table, SupportSide,
    testing::Values(
        SupportCase{"LevelCentred", Vector(0, 0, -0.08f), kLeftAnkle, kRightAnkle, -0.335, -0.335, NONE},
        SupportCase{"ThreeMillimetresIsLevel", Vector(0.11f, 0, 0), kLeftAnkle, kRightAnkle, -0.332, -0.335,
                    BACK},
        SupportCase{"LevelBoundary", Vector(-0.11f, 0, 0), kLeftAnkle, kRightAnkle, 0.005, 0, FRONT},
        SupportCase{"LevelNeedsBothFeetForBack", Vector(0.11f, 0, 0), kLeftAnkle, Vector(0.05f, -0.055f, 0),
                    0, 0, NONE},
        SupportCase{"LevelRight", Vector(0, 0.07f, 0), kLeftAnkle, kRightAnkle, 0, 0, RIGHT},
        SupportCase{"LevelLeft", Vector(0, -0.07f, 0), kLeftAnkle, kRightAnkle, 0, 0, LEFT},
        SupportCase{"LeftHigherTestsLeftOnly", Vector(0.11f, 0, 0), kLeftAnkle, Vector(0.2f, -0.055f, 0),
                    0.006, 0, BACK},
        SupportCase{"LeftHigherSideways", Vector(0, 0.12f, 0), kLeftAnkle, kRightAnkle, 0.006, 0, RIGHT},
        SupportCase{"RightHigherTestsRightOnly", Vector(-0.11f, 0, 0), Vector(-0.2f, 0.055f, 0), kRightAnkle,
                    0, 0.006, FRONT},
        SupportCase{"RightHigherSideways", Vector(0, -0.12f, 0), kLeftAnkle, kRightAnkle, 0, 0.006, LEFT},
        SupportCase{"HeightNotANumber", Vector(0.5f, 0.5f, 0), kLeftAnkle, kRightAnkle, kNaN, 0, NONE}),
    [](const testing::TestParamInfo<SupportCase>& info) { return info.param.name; });

}  // namespace
