/*
 * Checks how an accelerometer reading becomes a near-fall verdict, which arm joints the reflex
 * drives for it, and what the fall routine returns and moves for three values of its state. The
 * verdict is asked for directly after setting a reading, while the reflex and the fall routine run
 * inside a body cycle so that their joint targets can be read afterwards. The reflex cases then
 * keep cycling until it reports done.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "BasicAction/FeedBack.h"
#include "Decision/Actions.h"
#include "Support/SettledCycle.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

TEST(FeedBack, NearFallIsReadFromTheLargerOfTheAccelerometersSidewaysAndForwardAxes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float ax, ay;  // m/s^2
        IsNearFall expected;
    };
    // The bands are not symmetric: on the x axis -3 gives a verdict and -5.5 none, while 12 still
    // gives one; on the y axis 5.4 counts and 6 does not, yet -9 does. A reading of 1.5 in size is
    // still no near fall.
    const Case cases[] = {
        {-3, 0, NEAR_FALL_RIGHT},  {-5.5f, 0, NONE2},       {-5.6f, 0, NONE2},        {-1.5f, 0, NONE2},
        {1.6f, 1, NEAR_FALL_LEFT}, {12, 0, NEAR_FALL_LEFT}, {1.5f, 0, NONE2},         {0, 0, NONE2},
        {2, 2, NEAR_FALL_BACK},  // |ax| = |ay| goes by ay
        {0, 5.4f, NEAR_FALL_BACK}, {0, 6, NONE2},           {0, -9, NEAR_FALL_FRONT}, {0, -1.5f, NONE2},
        {-3, -4, NEAR_FALL_FRONT}, {nan, 0, NONE2},         {0, nan, NONE2},
    };
    SkillBody body;
    for (const Case& c : cases) {
        body.agent.WM->mySelf->setAccellerator(Vector(c.ax, c.ay, 9.81f));
        EXPECT_EQ(body.agent.feedBack->isNearFall(), c.expected) << c.ax << " " << c.ay;
    }
}

// What the reflex drives for each near fall, and that it keeps still during a stance reset.
TEST(FeedBack, ReflexThrowsTheArmsForTheNearFallUnlessAStanceResetRuns) {
    struct Case {
        float ax, ay;  // m/s^2
        ActionType running;
        std::vector<std::pair<std::string, float>> targets;  // joint, degrees
    };
    const Case cases[] = {
        {0, -5, AT_NONE, {{"lae1", -90}, {"rae1", -90}}},
        {0, -3, AT_OMNIWALK, {{"lae1", -50}, {"rae1", -50}}},
        {0, 5, AT_NONE, {{"lae1", 0}, {"rae1", 0}}},
        {0, 3, AT_NONE, {{"lae1", -20}, {"rae1", -20}}},
        {-3, 0, AT_NONE, {{"lae1", 10}}},
        {3, 0, AT_NONE, {{"lae1", 10}, {"rae2", -90}}},
        {0, 0, AT_NONE, {}},
        {0, -5, AT_RESET, {}},
        {3, 0, AT_STANDUP_RESET, {}},
    };
    for (const Case& c : cases) {
        SkillBody body;
        // No expected target is 30 degrees, so each joint the reflex wants is out of place and
        // shows up as driven.
        body.senseAll(30);
        body.agent.actions->NowAction.actionType = c.running;
        body.agent.WM->mySelf->setAccellerator(Vector(c.ax, c.ay, 9.81f));
        bool done = false;
        body.cycle([&] { done = body.agent.feedBack->execute(); });
        EXPECT_EQ(done, c.targets.empty()) << c.ax << " " << c.ay;
        // Comparing the counts first catches a joint driven in addition to the listed ones, which
        // the loop below would miss.
        ASSERT_EQ(body.driven().size(), c.targets.size()) << c.ax << " " << c.ay;
        for (const auto& [joint, angle] : c.targets)
            EXPECT_FLOAT_EQ(body.target(joint.c_str()), angle) << joint;
        // Done once the arms are there.
        const auto reflex = [&] { return body.agent.feedBack->execute(); };
        EXPECT_GT(settledCyclesUntil(body, reflex, 200), 0);
    }
}

TEST(FeedBack, FallTakesTheCentreOfMassAndPitchesBothAnklesInItsFirstBranchOnly) {
    struct Case {
        int fstate;
        bool result;
        bool anklesPitched;
    };
    for (const Case c : {Case{1, true, true}, Case{2, true, false}, Case{3, false, false}}) {
        SkillBody body;
        FeedBack& feedBack = *body.agent.feedBack;
        feedBack.fstate = c.fstate;
        // Starts as the opposite of the expected value, so the check passes only if the call
        // really delivers it.
        bool result = !c.result;
        body.cycle([&] { result = feedBack.fall(); });
        EXPECT_EQ(result, c.result);
        // States 1 and 2 both return true; only the ankle targets tell them apart.
        EXPECT_EQ(body.target("lle5") == 15 && body.target("rle5") == 15, c.anklesPitched);
        EXPECT_FLOAT_EQ(feedBack.a.z, body.agent.findCOM().z);
        EXPECT_LT(feedBack.a.z, 0);  // below the torso origin, in metres
    }
}

}  // namespace
