// Clearing: the two kick targets and the choice between them, then the hand-over of the chosen
// one to going to a kicking position.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdvancedAction/Clear.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kTolerance = 1e-4;  // m

TEST(ClearGeometry, CandidatesBesideTheBallAndTheOneKickedAt) {
    struct Case {
        const char* what;
        Vector fastest, ball, self;
        Vector first, second, chosen;
    };
    const Case cases[] = {
        // The fastest player level with the ball in y: 0.5 below and above it; the one farther
        // from self.
        {"same y, self below",
         {-10, 2, 0},
         {-12, 2, 0},
         {-12, 0.5f, 0},
         {-12, 1.5f, 0},
         {-12, 2.5f, 0},
         {-12, 2.5f, 0}},
        {"same y, self above",
         {-10, 2, 0},
         {-12, 2, 0},
         {-12, 3.5f, 0},
         {-12, 1.5f, 0},
         {-12, 2.5f, 0},
         {-12, 1.5f, 0}},
        // Level in x, or at the ball itself: 0.5 beyond the ball in +x.
        {"same x", {-12, 0, 0}, {-12, 2, 0}, {-13, 2, 0}, {-11.5f, 2, 0}, {-11.5f, 2, 0}, {-11.5f, 2, 0}},
        {"at the ball",
         {-12, 2, 0},
         {-12, 2, 0},
         {-11, 2, 0},
         {-11.5f, 2, 0},
         {-11.5f, 2, 0},
         {-11.5f, 2, 0}},
        // The line A-ball, x + y + 10 = 0, crosses x = 0 at y = -10; the perpendicular there is
        // y = x - 10, passing nowhere near the own goal: the farther candidate.
        {"oblique",
         {-10, 0, 0},
         {-12, 2, 0},
         {-13, 0, 0},
         {-12.5f, -22.5f, 0},
         {-11.5f, -21.5f, 0},
         {-12.5f, -22.5f, 0}},
        // Perpendicular y = x + 15 meets y = 0 at x = -15, in the own goal mouth: the larger x
        // although it is the nearer one.
        {"through the goal mouth",
         {11, 4, 0},
         {10, 5, 0},
         {11, 26, 0},
         {9.5f, 24.5f, 0},
         {10.5f, 25.5f, 0},
         {10.5f, 25.5f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const clearing::Candidates got = clearing::candidates(c.fastest, c.ball);
        EXPECT_NEAR(got.firstPoint.x, c.first.x, kTolerance);
        EXPECT_NEAR(got.firstPoint.y, c.first.y, kTolerance);
        EXPECT_NEAR(got.secondPoint.x, c.second.x, kTolerance);
        EXPECT_NEAR(got.secondPoint.y, c.second.y, kTolerance);
        const Vector chosen = clearing::dirPoint(got, c.self);
        EXPECT_NEAR(chosen.x, c.chosen.x, kTolerance);
        EXPECT_NEAR(chosen.y, c.chosen.y, kTolerance);
        EXPECT_EQ(chosen.z, 0.0f);
    }
}

TEST(Clearing, HandsTheKickTargetToGoingToAKickingPosition) {
    SkillBody body;
    body.agent.WM->ball->setGlobalPosition(Vector(-12, 2, 0.04f));
    body.place(Vector(-12.5f, 1, 0), 0);
    Seams seams;
    seams.fake("GoToKick::execute");
    bool result = false;
    body.cycle([&] { result = body.agent.clear->execute(Vector(-10, 2, 0), Vector(-12, 2, 0)); });
    EXPECT_TRUE(result);
    EXPECT_EQ(seams.calls(), (std::vector<std::string>{"Clear::execute", "GoToKick::execute"}));
}

}  // namespace
