#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "BasicAction/Reset.h"
#include "BasicAction/TAB.h"
#include "Support/SkillBody.h"
#include "Utilities/Config.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Cycles the plain stance takes on the stand-in from the pose every test starts in.
int stanceCycles() {
    SkillBody body;
    Reset& reset = *body.agent.reset;
    reset.execute(0, 10, 5);
    return body.cyclesUntil([&] { return reset.init(); }, 100);
}

std::pair<float, float> hipYaws(SkillBody& body) {
    return {body.agent.WM->getLegJoint(1, 0)->getAngle(), body.agent.WM->getLegJoint(1, 1)->getAngle()};
}

int cyclesToDone(SkillBody& body, TAB& tab, Vector target, double error, int maxCycles) {
    return body.cyclesUntil([&] { return tab.execute(target, error)->execute(); }, maxCycles);
}

TEST(TAB, ReportsDoneAfterTheStanceAndThreeStepsWhenAlreadyFacingThePoint) {
    const int stance = stanceCycles();
    // The robot stands at the origin facing +x.
    struct Case {
        const char* name;
        Vector target;
        double error;
        int cycles;  // -1: not done within 200 cycles
    };
    const std::vector<Case> cases = {
        {"point slightly clockwise", Vector(1.0f, -0.02f, 0.0f), 5, stance + 3 * 4},
        {"point slightly counter-clockwise", Vector(1.0f, 0.02f, 0.0f), 5, stance + 3 * 4},
        {"NaN point", Vector(kNaN, 0.0f, 0.0f), 5, stance + 3 * 4},
        {"error 0 is never met", Vector(1.0f, 0.0f, 0.0f), 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        TAB& tab = *body.agent.turnAroundBall;
        EXPECT_EQ(cyclesToDone(body, tab, c.target, c.error, 200), c.cycles);
        if (c.cycles > 0) {
            EXPECT_EQ(hipYaws(body), std::make_pair(0.0f, 0.0f));
            EXPECT_EQ(tab.state, 0);
            // Nothing resets the skill: a repeated command is done again at once.
            EXPECT_EQ(cyclesToDone(body, tab, c.target, c.error, 1), 1);
        }
        EXPECT_TRUE(std::isfinite(tab.rotate) && std::isfinite(tab.ly) && std::isfinite(tab.ry));
        for (const auto& d : body.driven())
            EXPECT_TRUE(std::isfinite(d.target)) << d.name;
    }
}

TEST(TAB, TurnsWithTheLegOnTheSideOfTheTurnAndStepsSidewaysTheOtherWay) {
    const int stance = stanceCycles();
    // A profile whose partial sums show every phase: 1, 3, 6, 10 degrees. A pair of steps is the
    // rotating leg's swing with its yaw growing, then the other leg's swing winding it back.
    const std::vector<float> pairs = {0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 1, 3,  6, 10, 9, 7,
                                      4, 0, 1, 3, 6, 10, 9, 7, 4, 0, 1, 3, 6, 10, 9, 7,  4, 0};
    const std::vector<float> none(pairs.size(), 0.0f);
    struct Case {
        const char* name;
        Vector target;
        std::vector<float> left, right;  // hip yaw-pitch after each cycle once the stance is reached
        double lateral;                  // sideways move of each foot per phase, mm (y to the left)
    };
    const std::vector<Case> cases = {
        {"clockwise", Vector(0.0f, -1.0f, 0.0f), none, pairs, 5},
        {"counter-clockwise", Vector(0.0f, 1.0f, 0.0f), pairs, none, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        config["TAB"]["TAB"].add("RotZ", "1 2 3 4");
        config["TAB"]["TAB"].add("Yankle", "5 5 5 5");
        TAB& tab = *body.agent.turnAroundBall;
        ASSERT_EQ(cyclesToDone(body, tab, c.target, 5, stance), -1);
        std::vector<float> left, right;
        for (std::size_t i = 0; i < c.left.size(); ++i) {
            bool done = true;
            body.cycle([&] { done = tab.execute(c.target, 5)->execute(); });
            EXPECT_FALSE(done);
            const auto [l, r] = hipYaws(body);
            left.push_back(l);
            right.push_back(r);
        }
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        // Nine steps, the first and the third by the leg that does not rotate: five steps of
        // otherside, four of the rotating leg.
        const double rotating = 4 * 4 * c.lateral, other = 5 * 4 * c.lateral;
        EXPECT_DOUBLE_EQ(tab.ry, c.lateral > 0 ? rotating : other);
        EXPECT_DOUBLE_EQ(tab.ly, c.lateral > 0 ? other : rotating);
    }
}

}  // namespace
