#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "BasicAction/Reset.h"
#include "Support/SkillBody.h"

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

}  // namespace
