#include <gtest/gtest.h>

#include <functional>

#include "AdvancedAction/Decide.h"
#include "AdvancedAction/GoToPoint.h"
#include "BasicAction/Reset.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kStandHeight = 0.45f;  // m, the height localisation gives the agent
constexpr float kBallHeight = 0.042f;  // m, a ball resting on the ground

Vector at(float x, float y) { return Vector(x, y, kStandHeight); }

TEST(GoToPointApproach, StateByGroundDistanceAndBearing) {
    struct Row {
        double d, a, distEr;
        int state;
    };
    const Row rows[] = {
        {0.2, 0, 0.2, 3},      // exactly at the arrival distance
        {0.1, 120, 0.2, 3},    // arrived, whatever the bearing
        {1.1, 10, 0.2, 4},     // 0.9 m beyond it, facing the point: slow walk
        {1.5, -19, 0.5, 2},    // exactly 1 m beyond it: fast walk
        {2.0, 20, 0.2, 2},     // exactly 20 degrees off is still walked, not turned
        {2.0, -20.5, 0.2, 1},  // farther off: turn towards the point first
        {0.9, 25, 0.2, 1},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GoToPoint::approachState(r.d, r.a, r.distEr), r.state) << r.d << " m, " << r.a << " deg";
}

TEST(GoToPoint, ApproachByGroundDistanceWithTheStickyFastWalkFlag) {
    struct Row {
        const char* what;
        Vector point;
        bool fastWalkHasRun;
        int state;
        float walkSpeed;  // of the steering walk set up, 0 for none
    };
    // The agent stands at the origin at its standing height, facing +x; the arrival distance is 0.2 m.
    const Row rows[] = {
        {"0.9 m beyond, flag clear: slow walk", {1.1f, 0, kBallHeight}, false, 4, 0.3f},
        {"0.9 m beyond, flag set: arrived", {1.1f, 0, kBallHeight}, true, 3, 0},
        {"1.5 m beyond, flag set: fast walk", {1.7f, 0, kBallHeight}, true, 2, 1.0f},
        {"a ball on the ground 0.15 m away has been reached", {0.15f, 0, kBallHeight}, false, 3, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        body.place(at(0, 0), 0);
        GoToPoint& gtp = *body.agent.goToPoint;
        GoToPoint::b = r.fastWalkHasRun;
        gtp.tashkor = false;               // no stance reset first
        gtp.st = r.walkSpeed > 0 ? 1 : 0;  // a walk starts the arrival over
        body.agent.actions->endStepIsRequired = true;
        bool result = true;
        body.cycle([&] { result = gtp.zelvat(r.point, {5, 0, 0}, 5.0, 0.2); });
        EXPECT_FALSE(result);
        EXPECT_EQ(gtp.statezelvat, r.state);
        EXPECT_EQ(GoToPoint::b, r.fastWalkHasRun || r.state == 2);
        if (r.walkSpeed > 0) {
            EXPECT_EQ(body.agent.walk->type, AT_OMNIWALK);
            EXPECT_EQ(body.agent.walk->prePosition, r.point);
            EXPECT_FLOAT_EQ(body.agent.walk->prespeedOW, r.walkSpeed);
            EXPECT_DOUBLE_EQ(body.agent.walk->Error, 5.0);
            EXPECT_EQ(gtp.st, 0);
        } else {
            // Arrived: it turns to face the point first.
            EXPECT_NE(body.agent.walk->type, AT_OMNIWALK);
            EXPECT_EQ(body.agent.turn->v, r.point);
            EXPECT_DOUBLE_EQ(body.agent.turn->error, 7.0);
        }
        // The slow walk hands over to the next action without an end step.
        if (r.state == 4) {
            EXPECT_FALSE(body.agent.actions->endStepIsRequired);
        }
        EXPECT_TRUE(gtp.rokhsat);
    }
}

TEST(GoToPoint, ArrivedItFacesThePointThenTurnsAroundItUntilTheSecondPointIsFaced) {
    SkillBody body;
    // Facing the point within the turn's error: the stand-in body does not turn, so the turn
    // finishes only from there.
    body.place(at(0, 0), 5);
    GoToPoint& gtp = *body.agent.goToPoint;
    const Vector ball(0.15f, 0, kBallHeight), target(15, 0, 0);

    ASSERT_GT(body.cyclesUntil(
                  [&] {
                      gtp.zelvat(ball, target, 5.0, 0.2);
                      return gtp.st == 1;
                  },
                  500),
              0);
    EXPECT_EQ(body.agent.turn->v, ball);
    EXPECT_DOUBLE_EQ(body.agent.turn->error, 7.0);

    body.place(at(0, 0), 0);
    EXPECT_GT(body.cyclesUntil([&] { return gtp.zelvat(ball, target, 5.0, 0.2); }, 500), 0);
    EXPECT_EQ(body.agent.turnAroundBall->vec, target);
    EXPECT_DOUBLE_EQ(body.agent.turnAroundBall->Error, 5.0);
    EXPECT_EQ(gtp.statezelvat, 3);
}

// Each of the two sets the other's flag on every call, and a call whose own flag is set begins
// with a stance reset and clears the flag once the reset is complete.
TEST(GoToPoint, ThePlannerAndTheApproachHandOverWithAStanceReset) {
    SkillBody body;
    body.place(at(0, 0), 0);
    body.senseAll(30);  // away from the stance
    GoToPoint& gtp = *body.agent.goToPoint;
    const Vector toGo(5, 0, 0), toRot(10, 0, 0);
    const auto plan = [&] { gtp.gtpDecide(toGo, toRot, 10.7, 0.5); };
    const auto approach = [&] { gtp.zelvat(toGo, toRot, 5.0, 0.2); };
    ASSERT_TRUE(gtp.rokhsat);
    ASSERT_TRUE(gtp.tashkor);

    // The first call resets the stance and plans in the same call.
    body.cycle(plan);
    EXPECT_EQ(body.agent.reset->type, AT_RESET);
    EXPECT_EQ(body.agent.decide->lastPos, toGo);
    EXPECT_TRUE(gtp.rokhsat);  // the stance is not reached in one cycle
    EXPECT_TRUE(gtp.tashkor);
    // The reset goes on in every call until the arbiter reports it complete.
    ASSERT_GT(body.cyclesUntil(
                  [&] {
                      plan();
                      return !gtp.rokhsat;
                  },
                  2000),
              0);
    body.cycle(plan);
    EXPECT_FALSE(gtp.rokhsat);

    // The approach after the planner starts with its own reset; each gives the other its flag.
    body.cycle(approach);
    EXPECT_TRUE(gtp.rokhsat);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const bool planning = i % 2 == 0;
        EXPECT_TRUE(planning ? gtp.rokhsat : gtp.tashkor);  // this call begins with a reset
        body.cycle(planning ? std::function<void()>(plan) : std::function<void()>(approach));
        EXPECT_TRUE(planning ? gtp.tashkor : gtp.rokhsat);
    }

    // A reset of all skills sets both flags again.
    gtp.rokhsat = gtp.tashkor = false;
    gtp.resetVars();
    EXPECT_TRUE(gtp.rokhsat);
    EXPECT_TRUE(gtp.tashkor);
}

TEST(GoToPoint, TheGoalkeepersWalkArrivesOnTheGroundAndOtherwiseTurnsOrWalks) {
    enum Asked { nothing, turn, walk, endStep };
    struct Row {
        const char* what;
        Vector target;
        bool lastTurnDone;  // the static result of the last turn
        int stateBefore, stateAfter;
        Asked asked;
    };
    // The keeper stands at (-14.5, 0) at its standing height, facing +x; arrival within 0.1 m.
    const Row rows[] = {
        {"a ground point 0.07 m away has been reached", {-14.45f, 0.05f, 0}, true, 2, 4, endStep},
        {"more than 20 degrees off: turn", {-14, 1, 0}, true, 2, 1, turn},
        {"ahead, the last turn done: walk", {-13, 0.3f, 0}, true, 1, 2, walk},
        {"ahead, the last turn unfinished, walking before: walk", {-13, 0.3f, 0}, false, 2, 2, walk},
        {"ahead, the last turn unfinished, arrived before: end step", {-13, 0.3f, 0}, false, 4, 4, endStep},
        {"ahead, the last turn unfinished, turning before: turn", {-13, 0.3f, 0}, false, 1, 1, turn},
        {"ahead, the last turn unfinished, any other state: nothing", {-13, 0.3f, 0}, false, 3, 3, nothing},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        body.place(at(-14.5f, 0), 0);
        GoToPoint& gtp = *body.agent.goToPoint;
        GoToPoint::s = r.lastTurnDone;
        gtp.statezelvat = r.stateBefore;
        body.agent.reset->type = AT_NONE;
        bool result = true;
        body.cycle([&] { result = gtp.execute(r.target, 0.1f); });
        EXPECT_EQ(gtp.statezelvat, r.stateAfter);
        EXPECT_EQ(body.agent.turn->type == AT_TURN, r.asked == turn);
        EXPECT_EQ(body.agent.walk->type == AT_OMNIWALK, r.asked == walk);
        // The end step takes the stance; so do the walk and the turn, on their first cycle.
        if (r.asked == nothing || r.asked == endStep) {
            EXPECT_EQ(body.agent.reset->type == AT_RESET, r.asked == endStep);
        }
        if (r.asked == turn) {
            EXPECT_EQ(body.agent.turn->v, r.target);
            EXPECT_DOUBLE_EQ(body.agent.turn->error, 10);
        }
        if (r.asked == walk) {
            EXPECT_FLOAT_EQ(body.agent.walk->prespeedOW, 1.0f);
            EXPECT_DOUBLE_EQ(body.agent.walk->Error, 10);
        }
        if (r.asked != endStep) {
            EXPECT_FALSE(result);
        }
    }
}

}  // namespace
