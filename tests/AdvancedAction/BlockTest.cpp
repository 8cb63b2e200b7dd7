// Blocking: the aim point and the block point as pure geometry with worked numbers, then the two
// block operations on the body stand-in (the walk through the planner faked): commit or walk, the
// limits by uniform number, the held block and the designated blocker.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AdvancedAction/Block.h"
#include "Support/Seams.h"
#include "Support/SeenPlayer.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kTolerance = 1e-4f;  // m

TEST(Block, AimPointByWhereTheOpponentMeetsTheBall) {
    struct Case {
        Vector reach;
        Vector aim;
    };
    const Case cases[] = {
        {{-5, 0.5f, 0}, {-14.5f, 0.025f, 0}},    // k = 0.5 / 10, the middle band
        {{3, 6, 0}, {0.5f, 6, 0}},               // wide in the far half: 2.5 m behind R
        {{-12, 8, 0}, {-14.5f, 4.0f / 3, 0}},    // deep and wide: no bands
        {{5, 0.5f, 0}, {-14.5f, 0.0125f, 0}},    // k = 0.5 / 20
        {{5, 3, 0}, {-14.5f, 0.05f, 0}},         // beyond +1: less 1
        {{5, -3, 0}, {-14.5f, -0.05f, 0}},       // beyond -1: plus 1
        {{5, -6, 0}, {2.5f, -6, 0}},             // wide limit 6 in the far half
        {{-5, 6.5f, 0}, {-14.5f, 0.275f, 0}},    // ... 7 in the own half
        {{-5, 7, 0}, {-7.5f, 7, 0}},             // wide in the own half
        {{-10, 3, 0}, {-14.5f, 0.3f, 0}},        // from x = -10 on: no bands
        {{-10.5f, 8, 0}, {-13, 8, 0}},           // wide between -11 and -10: behind R
        {{0, 0.5f, 0}, {-14.5f, 0.5f / 30, 0}},  // x = 0 belongs to the own half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "R = (" << c.reach.x << ", " << c.reach.y << ")");
        const Vector aim = Block::aimPoint(c.reach);
        EXPECT_NEAR(aim.x, c.aim.x, kTolerance);
        EXPECT_NEAR(aim.y, c.aim.y, kTolerance);
    }
}

TEST(Block, BlockPointOnTheLineFromTheReachPointToTheAim) {
    struct Case {
        const char* name;
        Vector reach;
        Vector self;
        Vector velocity;  // the agent's own
        Vector expected;
    };
    const Vector ball(-1, -1, 0);  // only where self and T coincide
    // R = (-5, 0.5) aims at T = (-14.5, 0.025): the line y = 0.05 x + 0.75.
    const Vector r(-5, 0.5f, 0);
    const Case cases[] = {
        {"level with R, far from T: halfway to R in x", r, {-9, 0.5f, 0}, {}, {-7, 0.4f, 0}},
        {"level with R but beyond it: the halfway point leaves RT, T",
         r,
         {-2, 0.5f, 0},
         {},
         {-14.5f, 0.025f, 0}},
        {"level with R, near T: R", r, {-13, 0.5f, 0}, {}, {-5, 0.5f, 0}},
        {"goal side of R, 0.15 from RT: R", r, {-8, 0.2f, 0}, {}, {-5, 0.5f, 0}},
        {"off the line: as far from self as from R", r, {-12, 2, 0}, {}, {-8.70036f, 0.314982f, 0}},
        {"bisector parallel to RT: T", {3, 6, 0}, {3, 2, 0}, {}, {0.5f, 6, 0}},
        // Walking: where the walking line y = -(v.y / v.x) x + ... meets RT, when it is near.
        {"walking line meets RT behind C1", r, {-9, 2, 0}, {1, 2, 0}, {-8.17073f, 0.341463f, 0}},
        {"... more than 1 m ahead of C1: C1", r, {-9, 2, 0}, {1, 0.5f, 0}, {-7.32484f, 0.383758f, 0}},
        {"standing: C1", r, {-9, 2, 0}, {}, {-7.32484f, 0.383758f, 0}},
        // R = (-14.45, 3) aims at T = (-14.5, 3 / 1.1): RT runs along y.
        {"along y, self over T: R's y", {-14.45f, 3, 0}, {-14.5f, 1, 0}, {}, {-14.5f, 3, 0}},
        {"along y: the bisector's height at T", {-14.45f, 3, 0}, {-14.35f, 2.6f, 0}, {}, {-14.5f, 2.775f, 0}},
        {"along y: the bisector's height beyond RT, T",
         {-14.45f, 3, 0},
         {-12, 1, 0},
         {},
         {-14.5f, 3 / 1.1f, 0}},
        {"along y, level with R, over T: the ball", {-14.45f, 3, 0}, {-14.5f, 3.05f, 0}, {}, ball},
        {"along y, level with R: T's x, R's y", {-14.45f, 3, 0}, {-12, 3.05f, 0}, {}, {-14.5f, 3, 0}},
        // At or behind the goal line: in front of the goal at R's y.
        {"R on the goal line", {-15, 0.5f, 0}, {-9, 2, 0}, {}, {-14.5f, 0.5f, 0}},
        {"R behind the goal line", {-15.3f, -0.4f, 0}, {-9, 2, 0}, {1, 2, 0}, {-14.5f, -0.4f, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector p = Block::blockPoint(c.reach, c.self.x, c.self.y, ball, c.velocity);
        EXPECT_NEAR(p.x, c.expected.x, kTolerance);
        EXPECT_NEAR(p.y, c.expected.y, kTolerance);
        EXPECT_EQ(p.z, 0.0f);
    }
}

// A defender of ours on the body stand-in, the walk through the planner faked.
struct Defender {
    explicit Defender(int number) {
        body.playAs(number);
        seams.fake("GoToPoint::gtpDecide");
        model().gameTime = 100;
        model().mySelf->setTeamSide(SIDE_LEFT);
    }
    WorldModel& model() { return *body.agent.WM; }
    Block& block() { return *body.agent.block; }
    // A still ball at `at`, opponent 5 next to it, so that it meets the ball there.
    void ballWithOpponent(const Vector& at) {
        model().ball->setGlobalPosition(at);
        model().ball->setVelocity(Vector());
        seePlayer(model().player[1][4], at + Vector(0.5f, 0.3f, 0), WEST, model().gameTime);
    }
    bool walked() const {
        const std::vector<std::string>& calls = seams.calls();
        return std::find(calls.begin(), calls.end(), "GoToPoint::gtpDecide") != calls.end();
    }

    SkillBody body;
    Seams seams;
};

TEST(Block, AtTheBlockPointFacingTheBallItCommitsElseItWalks) {
    struct Case {
        float heading;  // degrees; the ball lies straight ahead at heading 0
        Vector self;
        bool commits;
    };
    // Level with R, more than 2 m from T: the block point lies on RT halfway to R in x, at
    // (-5.15, 0.4925) 0.15 m away from (-5.3, 0.5), at (-5.4, 0.48) 0.4 m from (-5.8, 0.5) and at
    // (-5.55, 0.4725) 0.55 m from (-6.1, 0.5).
    const Case cases[] = {
        // Bearings 0, -170 (every bearing to the right passes), +20.
        {0, {-5.3f, 0.5f, 0}, true},
        {170, {-5.3f, 0.5f, 0}, true},
        {-20, {-5.3f, 0.5f, 0}, false},
        // Judged on the ground: the own position carries the height the localisation gives it.
        {0, {-5.8f, 0.5f, 0.45f}, true},
        {0, {-6.1f, 0.5f, 0.45f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heading << " degrees at " << c.self);
        Defender defender(7);
        defender.ballWithOpponent(Vector(-5, 0.5f, 0));
        defender.body.place(c.self, c.heading);
        EXPECT_TRUE(defender.block().realBlockExecute());
        EXPECT_EQ(defender.walked(), !c.commits);
        EXPECT_EQ(Block::blockCountDown, c.commits ? 6 : -1);
        EXPECT_EQ(Block::doBlockCD, c.commits ? 7 : -1);
    }
}

TEST(Block, TheMainBlockByUniformNumberDistanceAndCoolDown) {
    struct Case {
        int number;
        float selfX;  // m; the block point is (-14.5, 0)
        int coolDown;
        bool acts;
    };
    const Case cases[] = {
        {4, -6.0f, -1, true},                       // 8.5 m
        {4, -5.0f, -1, false},                      // 9.5 m
        {4, -6.0f, 6, false},                       // the cycle after a commit
        {4, -6.0f, 5, true},   {7, 5.5f, 7, true},  // 20 m, cooling down
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "number " << c.number << " at x " << c.selfX);
        Defender defender(c.number);
        // Behind the goal line: block point (-14.5, R.y).
        defender.ballWithOpponent(Vector(-15.2f, 0, 0));
        defender.body.place(Vector(c.selfX, 0, 0), 0);
        Block::doBlockCD = c.coolDown;
        EXPECT_EQ(defender.block().realBlockExecute(), c.acts);
        EXPECT_EQ(defender.walked(), c.acts);
    }
}

TEST(Block, NobodyToBlockWithoutAnOpponentReachingTheBall) {
    Defender defender(7);
    defender.model().ball->setGlobalPosition(Vector(-5, 0.5f, 0));  // no opponent seen
    defender.block().inIt();
    EXPECT_EQ(defender.block().getBlockPos(), Vector(1000, 1000, 1000));
    EXPECT_FALSE(defender.block().realBlockExecute());
    EXPECT_FALSE(defender.block().extraBlockExecute());
    EXPECT_FALSE(defender.walked());
}

TEST(Block, TheExtraBlockHoldsACommittedBlockOrSendsTheDesignatedBlocker) {
    struct Case {
        const char* name;
        float ballX;      // m; the opponent meets the ball there
        bool mateNearer;  // teammate 2 seen nearer to it than the agent
        bool held;        // the cycle after a commit
        bool acts;
    };
    const Case cases[] = {
        // The agent (number 3) is nearest, by its own place (its table entry is never seen).
        {"nearest, the ball deep", -10.0f, false, false, true},
        {"nearest, the ball short of x = -9", -8.9f, false, false, false},
        {"teammate 2 nearer", -10.0f, true, false, false},
        {"teammate 2 nearer, block held", -10.0f, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Defender defender(3);
        defender.ballWithOpponent(Vector(c.ballX, 0, 0));
        // Facing away from the ball: it walks rather than commits.
        defender.body.place(Vector(c.ballX + 0.8f, 0, 0), 0);
        seePlayer(defender.model().player[0][1], Vector(c.ballX - (c.mateNearer ? 0.2f : 3.0f), 0.3f, 0),
                  NORTH, defender.model().gameTime);
        if (c.held) {
            Block::blockCountDown = 5;
            Block::doBlockCD = 6;
        }
        EXPECT_EQ(defender.block().extraBlockExecute(), c.acts);
        EXPECT_EQ(defender.walked(), c.acts);
    }
}

}  // namespace
