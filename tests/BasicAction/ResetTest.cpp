#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "BasicAction/Reset.h"
#include "Kinematics/InverseKinematic.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"
#include "Utilities/ConfigError.h"

namespace {

// The joints the stance drives: every arm and leg joint but arm joint 2 and leg joint 7.
const std::set<std::string> kStanceJoints = {"lae1", "rae1", "lae3", "rae3", "lae4", "rae4",
                                             "lle1", "rle1", "lle2", "rle2", "lle3", "rle3",
                                             "lle4", "rle4", "lle5", "rle5", "lle6", "rle6"};

TEST(Reset, PlainStanceIsReachedOnTheBodyAndThenReportsArrivalAtOnce) {
    SkillBody body;
    Reset& reset = *body.agent.reset;
    reset.execute(0, 10, 5);
    EXPECT_EQ(reset.type, AT_RESET);
    EXPECT_EQ(BasicAction::inAction, AT_RESET);

    // From a pose away from the stance every driven joint moves in the first cycle.
    body.senseAll(30);
    bool arrived = true;
    body.cycle([&] { arrived = reset.init(); });
    EXPECT_FALSE(arrived);
    std::set<std::string> driven;
    for (const auto& d : body.driven())
        driven.insert(d.name);
    EXPECT_EQ(driven, kStanceJoints);

    const int cycles = body.cyclesUntil([&] { return reset.init(); }, 2000);
    ASSERT_GT(cycles, 1);
    EXPECT_EQ(BasicAction::inAction, AT_NONE);
    EXPECT_FLOAT_EQ(body.agent.WM->getHandJoint(1, 0)->getAngle(), -90);
    EXPECT_FLOAT_EQ(body.agent.WM->getHandJoint(3, 1)->getAngle(), 90);
    EXPECT_FLOAT_EQ(body.agent.WM->getHandJoint(3, 0)->getAngle(), -90);
    // Both legs take the same knee angle, bent for the plain stance's torso height.
    EXPECT_FLOAT_EQ(body.agent.WM->getLegJoint(4, 0)->getAngle(),
                    body.agent.WM->getLegJoint(4, 1)->getAngle());
    EXPECT_LT(body.agent.WM->getLegJoint(4, 0)->getAngle(), -10);

    reset.execute(0, 10, 5);
    EXPECT_EQ(body.cyclesUntil([&] { return reset.init(); }, 1), 1);
    EXPECT_EQ(BasicAction::inAction, AT_NONE);
}

TEST(Reset, AJointThatDoesNotArriveHoldsTheStanceButNotTheOtherJoints) {
    SkillBody body;
    Reset& reset = *body.agent.reset;
    reset.execute(0, 10, 5);
    body.cyclesUntil([&] { return reset.init(); }, 2000);

    // The left knee is pushed away every cycle: the stance never reports arrival, yet every
    // other joint keeps being driven (none is left out after the one that failed).
    for (int i = 0; i < 20; ++i) {
        body.agent.WM->getLegJoint(4, 0)->setAngle(0);
        bool arrived = true;
        body.cycle([&] { arrived = reset.init(); });
        EXPECT_FALSE(arrived);
    }
    EXPECT_FALSE(std::isnan(body.target("lle4")));
}

struct StanceCase {
    int mode;
    Vector torso;  // mm, from the profiles written below
};

TEST(Reset, EachStanceModeSolvesBothLegsForItsTorsoPoint) {
    // forWalk torso 0.5 1 1 and backWalk Xtorso 0.25: mode 1 takes x 80, mode 3 x 100, y x -10 and
    // z x -70 of the forward file; mode 2 the backward file's x 60 and the forward height; every
    // other mode the plain point.
    const std::vector<StanceCase> cases = {
        {0, {50, 0, -60}}, {1, {40, -10, -70}}, {2, {15, 0, -70}}, {3, {50, -10, -70}}, {7, {50, 0, -60}},
    };
    for (const StanceCase& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        SkillBody body;
        config["forWalk"]["forwalk"].add("Xtorso", "0.5");
        config["forWalk"]["forwalk"].add("Ytorso", "1.0");
        config["forWalk"]["forwalk"].add("Ztorso", "1.0");
        config["backWalk"]["backwalk"].add("Xtorso", "0.25");
        Reset& reset = *body.agent.reset;
        reset.execute(c.mode, 10, 5);
        body.senseAll(80);  // far from every stance angle, so every target is driven
        body.cycle([&] { reset.init(); });
        InverseKinematic::LegAngles expected{};
        InverseKinematic().legSolver(c.torso, Vector(0, 0, 0), expected);
        for (bool side : {false, true})
            for (int j = 2; j <= 5; ++j)
                EXPECT_NEAR(body.agent.bControl.getLegController(side, j).getPreValue(), expected[j], 1e-4)
                    << (side ? "right" : "left") << " leg joint " << j;
    }
}

TEST(Reset, ThePlainStanceReadsNoConfiguration) {
    SkillBody body;
    config["forWalk"]["forwalk"].add("Xtorso", "none");
    Reset& reset = *body.agent.reset;
    for (int mode : {0, 7}) {
        reset.execute(mode, 10, 5);
        EXPECT_NO_THROW(body.cycle([&] { reset.init(); }));
    }
    reset.execute(1, 10, 5);
    EXPECT_THROW(body.cycle([&] { reset.init(); }), ConfigError);
}

}  // namespace
