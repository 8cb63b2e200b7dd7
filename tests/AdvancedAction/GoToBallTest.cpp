// Going behind the ball on the body stand-in, the skills' executors seen through the seams: the
// spot behind the ball, the movement chosen by where the agent stands, the walk's speed, and the
// approach of going to a point.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AdvancedAction/GoToBall.h"
#include "BasicAction/Walk.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

// The target is the opponents' goal centre; the ball at (-5, 0): the spot lies 0.1 m behind it,
// at (-5.1, 0), or 0.35 m when not going for the ball.
const Vector kGoal(15, 0, 0);
const Vector kBall(-5, 0, 0.04f);

struct Chaser {
    Chaser() {
        body.playAs(7);
        seams.fakeAll(false);
        body.agent.WM->ball->setGlobalPosition(kBall);
        body.agent.WM->ball->setServerBallPos(kBall);
    }
    GoToBall& goToBall() { return *body.agent.goToBall; }
    // The operations of the seams called since the last look, cleared.
    std::vector<std::string> calls() {
        std::vector<std::string> c = seams.calls();
        seams.clear();
        return c;
    }

    SkillBody body;
    Seams seams;
};

using Calls = std::vector<std::string>;

TEST(GoToBall, TheMovementByWhereTheAgentStands) {
    struct Case {
        const char* name;
        Vector at;
        float heading;  // degrees
        float dis;      // m
        bool done;
        int movement;  // GTBstate
        Calls runs;
        float speed = 0;  // of the steering walk
    };
    const Case cases[] = {
        {"on the spot facing the goal, the ball in reach: done", {-5.1f, 0, 0}, 0, 0.2f, true, 5, {}},
        {"on the spot facing the goal, the ball out of reach: walk",
         {-5.1f, 0, 0},
         0,
         0.05f,
         false,
         5,
         {"Walk::omniWalk"},
         0.1f},
        {"on the spot looking aside: turn", {-5.1f, 0, 0}, 90, 0.2f, false, 1, {"Turn::execute"}},
        {"ahead of the ball: step back", {-4.8f, 0, 0}, 0, 0.2f, false, 4, {"Walk::backWalk"}},
        {"right of the spot: side step left", {-5.1f, -0.3f, 0}, 0, 0.2f, false, 3, {"Walk::sideWalk"}},
        {"left of the spot: side step right", {-5.1f, 0.3f, 0}, 0, 0.2f, false, 2, {"Walk::sideWalk"}},
        {"0.45 m behind the ball: walk at 0.35",
         {-5.45f, 0, 0},
         0,
         0.2f,
         false,
         5,
         {"Walk::omniWalk"},
         0.35f},
        {"far from the spot: walk at 0.4", {-8, 1, 0}, 0, 0.2f, false, 5, {"Walk::omniWalk"}, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Chaser chaser;
        chaser.body.place(c.at, c.heading);
        bool done = false;
        chaser.body.cycle([&] { done = chaser.goToBall().execute(kGoal, 10, c.dis, true); });
        EXPECT_EQ(done, c.done);
        EXPECT_EQ(chaser.goToBall().GTBstate, c.movement);
        EXPECT_EQ(chaser.calls(), c.runs);
        if (c.speed > 0) {
            EXPECT_NEAR(chaser.body.agent.walk->Speed, c.speed, 1e-6);
        }
        // The side step's direction is its gain.
        if (c.movement == 2 || c.movement == 3) {
            EXPECT_EQ(chaser.body.agent.walk->preSideGain, c.movement == 2 ? -1.0f : 1.0f);
        }
    }
}

TEST(GoToBall, TheSpotAndTheFacingPoint) {
    Chaser chaser;
    GoToBall& goToBall = chaser.goToBall();
    struct Case {
        const char* name;
        Vector pos, ball, myself;
        double length;
        Vector good, face;
    };
    const Case cases[] = {
        // The facing point lies on the line through the agent parallel to the one from the ball to pos.
        {"behind the ball from the goal", kGoal, kBall, {-8, 1, 0}, 0.1, {-5.1f, 0, 0.04f}, {15, 1, 0}},
        {"not going for it: farther behind", kGoal, kBall, {-8, 1, 0}, 0.35, {-5.35f, 0, 0.04f}, {15, 1, 0}},
        {"ball off the goal's line",
         kGoal,
         {-5, 1, 0},
         {-8, 1, 0},
         0.1,
         {-5.099875f, 1.004994f, 0},
         {15, -0.15f, 0}},
        // The ball level with the target in x: the facing point keeps the agent's own y.
        {"ball level with the target", {-5, 3, 0}, {-5, 0, 0}, {-3, 1, 0}, 0.1, {-5, -0.1f, 0}, {-5, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GoToBall::Geometry g = goToBall.geometry(c.pos, c.ball, c.myself, c.length);
        EXPECT_NEAR(g.good.x, c.good.x, 1e-5);
        EXPECT_NEAR(g.good.y, c.good.y, 1e-5);
        EXPECT_NEAR(g.face.x, c.face.x, 1e-5);
        EXPECT_NEAR(g.face.y, c.face.y, 1e-5);
        EXPECT_TRUE(std::isfinite(g.degree));
        EXPECT_NEAR(g.dist, c.myself.getDistanceOnGround(c.good), 1e-5);
    }
}

TEST(GoToBall, TheVariantOnTheServersBallAndTheApproach) {
    {
        Chaser chaser;
        chaser.body.place(Vector(-4.8f, 0, 0), 0);  // ahead of the ball
        chaser.body.cycle([&] { EXPECT_FALSE(chaser.goToBall().execute1(kGoal, 10, 0.2f, true)); });
        EXPECT_EQ(chaser.goToBall().GTBstate, 4);
        EXPECT_EQ(chaser.goToBall().zarib, 2);
        EXPECT_EQ(chaser.calls(), Calls{"Walk::backWalk"});
    }
    {
        Chaser chaser;
        chaser.body.place(Vector(-8, 1, 0), 0);
        chaser.body.cycle([&] { EXPECT_FALSE(chaser.goToBall().execute1(kGoal, 10, 0.2f, true)); });
        EXPECT_EQ(chaser.goToBall().GTBstate, 5);
        EXPECT_EQ(chaser.calls(), Calls{"Walk::omniWalk"});
        EXPECT_NEAR(chaser.body.agent.walk->Speed, 0.2f, 1e-6);  // the walk's speed is dis
    }
    for (const bool arrived : {false, true}) {
        Chaser chaser;
        chaser.seams.fake("GoToPoint::zelvat", arrived);
        EXPECT_EQ(chaser.goToBall().common(kGoal, 15, 0.5f), arrived);
        EXPECT_EQ(chaser.calls(), Calls{"GoToPoint::zelvat"});
    }
}

}  // namespace
