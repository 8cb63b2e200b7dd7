#include <gtest/gtest.h>

#include <cmath>

#include "AdvancedAction/Decide.h"
#include "AdvancedAction/GoToPoint.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kStandHeight = 0.45f;  // m, the height localisation gives the agent

Vector at(float x, float y) { return Vector(x, y, kStandHeight); }

// Estimates in cycles, worked by hand from the speeds the planner assumes.
TEST(DecideEstimate, SevenWaysOfGettingThereAndThePlanTaken) {
    struct Row {
        const char* what;
        Vector me, toGo, toRot;
        double angle, theta;  // degrees: bearing of the target and of the field's +x direction
        double distanceToOwnGoal;
        Decide::Estimates expected;
        int plan;
    };
    const Row rows[] = {
        {"facing +x, target 5 m ahead",
         {0, 0, 0},
         {5, 0, 0},
         {10, 0, 0},
         0,
         0,
         15,
         {770.78, 770.78, 362.5, 750, 646.43, 312.5, 1400},
         5},
        {"target 2 m behind, end facing the old way",
         {0, 0, 0},
         {-2, 0, 0},
         {0, 0, 0},
         180,
         0,
         15,
         {428.31, 428.31, 475, 210, 303.57, 750, 562.5},
         3},
        {"the same 2 m from the own goal: no backward plan",
         {-13, 0, 0},
         {-15, 0, 0},
         {-13, 0, 0},
         180,
         0,
         2,
         {428.31, 428.31, 475, 210, 303.57, 750, 562.5},
         1},
        {"target 1 m to the right: the sideways steering walk is cheapest but never taken",
         {0, 0, 0},
         {0, -1, 0},
         {1, -1, 0},
         -90,
         0,
         15,
         {464.16, 164.16, 262.5, 280, 114.16, 375, 356.25},
         1},
        {"facing +y, target 3 m ahead",
         {0, 0, 0},
         {0, 3, 0},
         {0, 6, 0},
         0,
         -90,
         15,
         {542.47, 542.47, 237.5, 590, 417.86, 187.5, 900},
         5},
        // v is turned by theta the way the estimates take it: at a diagonal heading a target straight
        // ahead counts as lying sideways, so turning first and walking straight wins.
        {"facing 45 degrees, target 3 m ahead",
         {0, 0, 0},
         {2.1213203f, 2.1213203f, 0},
         {3, 3, 0},
         0,
         -45,
         15,
         {542.47, 542.47, 237.5, 590, 417.47, 500, 735.94},
         2},
        {"target at -30 degrees, heading -60",
         {1, 1, 0},
         {1, 2, 0},
         {2, 2, 0},
         -30,
         60,
         15,
         {264.16, 364.16, 212.5, 330, 248.97, 175, 291.51},
         5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Decide::Estimates e = Decide::estimate({r.me, r.toGo, r.toRot, r.angle, r.theta});
        for (int i = 0; i < Decide::planCount; ++i)
            EXPECT_NEAR(e[i], r.expected[i], 0.01) << "E" << i;
        EXPECT_EQ(Decide::cheapest(e, r.distanceToOwnGoal), r.plan);
    }
}

TEST(DecideEstimate, OnlyTheEligiblePlansTakePartAndTheLowestIndexWinsATie) {
    struct Row {
        const char* what;
        Decide::Estimates e;
        double distanceToOwnGoal;
        int plan;
    };
    const Row rows[] = {
        {"plans 0 and 1 tie at the minimum: the sideways plan that may be taken",
         {100, 100, 200, 200, 300, 300, 300},
         15,
         1},
        {"plan 4 is the smallest and is passed over", {500, 400, 450, 460, 100, 420, 430}, 15, 1},
        {"a tie between two eligible plans", {500, 150, 150, 460, 100, 420, 430}, 15, 1},
        {"backward plan exactly 3 m from the own goal", {500, 400, 450, 50, 100, 420, 60}, 3, 1},
        {"backward plan just beyond 3 m", {500, 400, 450, 50, 100, 420, 60}, 3.01, 3},
        {"backward steering walk beyond 3 m", {500, 400, 450, 70, 100, 420, 60}, 3.01, 6},
        {"nothing below the search start", {60000, 60000, 60000, 60000, 60000, 60000, 60000}, 15, -1},
        {"only a backward plan below it, near the goal", {6e4, 6e4, 6e4, 6e4, 6e4, 6e4, 59999}, 2, -1},
        {"an estimate that is not a number", {NAN, NAN, NAN, 40, NAN, NAN, NAN}, 15, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(Decide::cheapest(r.e, r.distanceToOwnGoal), r.plan);
    }
}

// The planner on the body stand-in: the first call after construction always replans, and the new
// plan's first action is set up in the same call. A turn phase may already report done in that
// call (the arbiter's switch to a turn does), and then the plan stands in its walk phase.
TEST(Decide, FirstCallPlansAndSetsUpTheFirstPhase) {
    struct Row {
        const char* what;
        Vector me;
        double heading;
        Vector toGo, toRot;
        int state, walkState;  // the plan's first state, and its walk state after a turn
        ActionType walkType;   // the walk command set up, AT_NONE when none
        double turnOffset;     // the turn command's heading offset, NaN when no turn was set up
    };
    const Row rows[] = {
        {"target ahead: steering forward walk", at(0, 0), 0, {5, 0, 0}, {10, 0, 0}, 2, 2, AT_OMNIWALK, NAN},
        {"target behind: turn the back to it", at(0, 0), 0, {-2, 0, 0}, {0, 0, 0}, 9, 6, AT_NONE, 180},
        {"target behind near the own goal: turn it to the right",
         at(-13, 0),
         0,
         {-15, 0, 0},
         {-13, 0, 0},
         7,
         1,
         AT_NONE,
         -90},
        {"target to the left: turn to face it", at(0, 0), 0, {0, 6, 0}, {0, 12, 0}, 3, 2, AT_NONE, 0},
        {"facing +y, target ahead", at(2, 2), 90, {2, 5, 0}, {2, 8, 0}, 2, 2, AT_OMNIWALK, NAN},
        {"target 0.5 m ahead, to be faced from beyond: steering backward walk",
         at(0, 0),
         0,
         {0.5f, 0, 0},
         {0, 0, 0},
         6,
         6,
         AT_OMNIBACKWALK,
         NAN},
        {"target too far for any estimate: nothing",
         at(0, 0),
         0,
         {1000, 0, 0},
         {1001, 0, 0},
         0,
         0,
         AT_NONE,
         NAN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        body.place(r.me, r.heading);
        Decide& decide = *body.agent.decide;
        Turn& turn = *body.agent.turn;
        bool result = true;
        body.cycle([&] { result = decide.find(r.toGo, r.toRot, 10, 0.5); });
        EXPECT_FALSE(result);
        EXPECT_TRUE(decide.decideState == r.state || decide.decideState == r.walkState) << decide.decideState;
        EXPECT_EQ(body.agent.walk->type, r.walkType);
        if (r.walkType == AT_OMNIWALK) {
            EXPECT_EQ(body.agent.walk->prePosition, r.toGo);
            EXPECT_FLOAT_EQ(body.agent.walk->prespeedOW, 1.0f);
            EXPECT_DOUBLE_EQ(body.agent.walk->Error, 20);
        }
        if (r.walkType == AT_OMNIBACKWALK) {
            EXPECT_EQ(body.agent.walk->prePos, r.toGo);
            EXPECT_FLOAT_EQ(body.agent.walk->prespeedOB, 0.8f);
            EXPECT_DOUBLE_EQ(body.agent.walk->preError, 20);
        }
        if (std::isnan(r.turnOffset)) {
            EXPECT_NE(turn.type, AT_TURN);
        } else {
            EXPECT_EQ(turn.type, AT_TURN);
            EXPECT_EQ(turn.v, r.toGo);
            EXPECT_DOUBLE_EQ(turn.finalAngle, r.turnOffset);
            EXPECT_DOUBLE_EQ(turn.error, 10);
        }
        EXPECT_EQ(decide.lastPos, r.toGo);
    }
}

TEST(Decide, ReplansOnlyWhenTheTargetMovesMoreThanHalfAMetreBetweenCalls) {
    SkillBody body;
    body.place(at(0, 0), 0);
    Decide& decide = *body.agent.decide;
    const Vector toRot(10, 0, 0);
    body.cycle([&] { decide.find({5, 0, 0}, toRot, 10, 0.5); });
    ASSERT_EQ(decide.decideState, 2);

    // A replan writes the estimate of the plan it takes.
    struct Step {
        float targetX;
        bool replans;
    };
    const Step steps[] = {
        {5.375f, false}, {5.75f, false}, {6.125f, false},  // 0.375 m each, 1.125 m in all
        {6.625f, false},                                   // exactly 0.5 m
        {7.25f, true},                                     // 0.625 m
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.targetX);
        decide.bestTime = -1;
        body.cycle([&] { decide.find({s.targetX, 0, 0}, toRot, 10, 0.5); });
        EXPECT_EQ(decide.bestTime != -1, s.replans);
        EXPECT_EQ(decide.decideState, 2);
    }
    EXPECT_NEAR(decide.bestTime, 7.25 / 0.016, 0.01);  // steering forward walk, already facing

    // A reset (every stand-up does one) forgets the last target: the next call replans, here to
    // the steering forward walk again.
    decide.resetVars();
    body.place(at(0, 0), 0);
    body.cycle([&] { decide.find({7.25f, 0, 0}, toRot, 10, 0.5); });
    EXPECT_EQ(decide.decideState, 2);
}

TEST(Decide, WithinTheErrorOfTheTargetItTurnsToFaceThePointAndThenReportsDone) {
    SkillBody body;
    body.place(at(0, 0), 90);
    Decide& decide = *body.agent.decide;
    const Vector toGo(0, 0.3f, 0), toRot(-5, 0.3f, 0);

    // The first call replans, which overrides the arrival.
    body.cycle([&] { decide.find(toGo, toRot, 10, 0.5); });
    EXPECT_NE(decide.decideState, 8);

    bool result = true;
    body.cycle([&] { result = decide.find(toGo, toRot, 10, 0.5); });
    EXPECT_EQ(decide.decideState, 8);
    EXPECT_EQ(body.agent.turn->v, toRot);
    EXPECT_DOUBLE_EQ(body.agent.turn->error, 15);
    EXPECT_DOUBLE_EQ(body.agent.turn->finalAngle, 0);

    // Facing the point, the turn reports done and so does the planner; it stays in the state.
    body.place(at(0, 0), 180);
    EXPECT_GT(body.cyclesUntil([&] { return decide.find(toGo, toRot, 10, 0.5); }, 500), 0);
    EXPECT_EQ(decide.decideState, 8);
}

TEST(Decide, ArrivingFromAWalkItReportsDoneOnlyOnceTheTurnHasFacedThePoint) {
    SkillBody body;
    Decide& decide = *body.agent.decide;
    const Vector toGo(0, 3, 0), toRot(15, 3, 0);
    body.place(at(0, 0), 90);
    for (int i = 0; i < 200; ++i)
        body.cycle([&] { decide.find(toGo, toRot, 10, 0.5); });
    ASSERT_EQ(body.agent.actions->getNowAction().actionType, AT_OMNIWALK);

    // Arrived, still facing +y, 90 degrees off the point to face: the arbiter lets the walk end
    // first, and its result is not the turn's.
    body.place(at(0, 2.8f), 90);
    const auto turning = [&] {
        return body.agent.actions->getNowAction().actionType == body.agent.turn->type;
    };
    for (int i = 0; i < 200 && !turning(); ++i)
        body.cycle([&] { EXPECT_FALSE(decide.find(toGo, toRot, 10, 0.5)); });
    ASSERT_TRUE(turning());
    EXPECT_EQ(decide.decideState, 8);

    // Facing the point, the turn reports done and so does the planner.
    body.place(at(0, 2.8f), 0);
    EXPECT_GT(body.cyclesUntil([&] { return decide.find(toGo, toRot, 10, 0.5); }, 500), 0);
}

TEST(Decide, ATurnPhaseThatReportsDoneHandsOverToItsWalkOnTheNextCall) {
    struct Row {
        const char* what;
        Vector toGo, toRot;
        double facingWhenTurned;  // heading at which the turn is done, degrees
        int walkState;
        ActionType walkType;
    };
    const Row rows[] = {
        {"turn to face, walk forward", {0, 6, 0}, {0, 12, 0}, 90, 2, AT_OMNIWALK},
        {"turn the back to it, walk backward", {-2, 0, 0}, {0, 0, 0}, 0, 6, AT_OMNIBACKWALK},
        {"turn it to the right, walk sideways", {0, -1, 0}, {1, -1, 0}, 0, 1, AT_OMNISIDEWALK},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        Decide& decide = *body.agent.decide;
        // Planned from heading 0, then facing as the turn wants it, so that it reports done.
        body.place(at(0, 0), 0);
        body.cycle([&] { decide.find(r.toGo, r.toRot, 10, 0.5); });
        body.place(at(0, 0), r.facingWhenTurned);
        const auto turnEnded = [&] { return decide.decideState == r.walkState; };
        ASSERT_TRUE(turnEnded() || body.cyclesUntil(
                                       [&] {
                                           decide.find(r.toGo, r.toRot, 10, 0.5);
                                           return turnEnded();
                                       },
                                       500) > 0);
        EXPECT_NE(body.agent.walk->type, r.walkType);  // not in the cycle the turn ended
        EXPECT_FLOAT_EQ(decide.bestTime, Decide::noPlan);
        EXPECT_FALSE(decide.ch);

        body.cycle([&] { decide.find(r.toGo, r.toRot, 10, 0.5); });
        EXPECT_EQ(decide.decideState, r.walkState);
        EXPECT_EQ(body.agent.walk->type, r.walkType);
    }
}

TEST(Decide, EndStopsEverythingWhenOneAndAHalfToTwoMetresShortOfTheTargetInX) {
    struct Row {
        float myX;  // the target lies at x = 0
        bool stops;
    };
    const Row rows[] = {{-1.75f, true}, {-1.5f, true}, {-2.0f, true}, {-1.25f, false}, {-2.25f, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.myX);
        SkillBody body;
        body.place(at(r.myX, 0.3f), 0);
        // The stop puts every skill and tactical action back to its start.
        body.agent.goToPoint->rokhsat = false;
        bool result = true;
        body.cycle([&] { result = body.agent.decide->end({0, 0, 0}, {1, 0, 0}); });
        EXPECT_FALSE(result);
        EXPECT_EQ(body.agent.goToPoint->rokhsat, r.stops);
    }
}

TEST(Decide, FastNamesTheTeammateThatWouldGetThereFirst) {
    struct Row {
        const char* what;
        float teammateX;       // teammate 3 stands on the x axis facing +x; the agent at 0
        float headSecondsAgo;  // since its head was last seen
        double fastest;
    };
    const Row rows[] = {
        {"a teammate nearer the point", 4, 0, 3},
        {"a teammate farther off", -4, 0, 9},
        {"a teammate seen 5 s ago still counts", 4, 5, 3},
        {"a teammate not seen for longer is left out", 4, 5.5f, 9},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        WorldModel& wm = *body.agent.WM;
        wm.ourSide = SIDE_LEFT;
        wm.gameTime = 100;
        body.place(at(0, 0), 0);
        Player& mate = wm.player[0][2];
        mate.leftFootPosition = mate.rightFootPosition = Vector(r.teammateX, 0, 0);
        // Lower arms seen now, the left one behind the right one in x: facing +x.
        mate.leftLowerArmPosition = Vector(r.teammateX - 0.1f, 0, 0.4f);
        mate.rightLowerArmPosition = Vector(r.teammateX + 0.1f, 0, 0.4f);
        mate.leftLowerArmLastTimeSeen = mate.rightLowerArmLastTimeSeen = wm.gameTime;
        mate.headLastTimeSeen = wm.gameTime - r.headSecondsAgo;
        EXPECT_EQ(body.agent.decide->fast({5, 0, 0}), r.fastest);
        EXPECT_FALSE(body.agent.decide->ourSide);
    }
}

}  // namespace
