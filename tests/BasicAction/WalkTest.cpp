/*
 * Checks the walk facade together with the gait objects it holds. A table of commands is run row
 * by row on a new robot body, comparing what the facade and the addressed gait hold afterwards.
 * The other tests cover what one command leaves of an earlier one and what a reset undoes.
 * Commands only store values; motion comes from the executor called on the pointer a command
 * returns, so the reset test chains the two within each cycle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "BasicAction/BackWalk.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/OmniBackWalk.h"
#include "BasicAction/OmniSideWalk.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/SideWalk.h"
#include "BasicAction/Walk.h"
#include "Support/SkillBody.h"

namespace {

// A row keeps its command and its checks as callables, so the test body can build the robot first
// and run them on that robot's walk.
struct SetterCase {
    const char* name;
    std::function<Walk*(Walk&)> command;
    ActionType type;
    std::function<void(const Walk&)> stored;  // what the facade and the gait hold afterwards
};

// The points differ in both x and y, so a target stored from the wrong command can't pass for the
// right one.
const Vector kA(1.0f, 2.0f, 0.0f);
const Vector kB(-3.0f, 4.0f, 0.0f);

// The sideways rows pin down how the side is chosen: -0.5 is below zero and gives left, while 0
// and NaN both fail that comparison and give right.
const std::vector<SetterCase> kSetters = {
    {"forward", [](Walk& w) { return w.forWalk(0.8f, 0.6f, false, true); }, AT_FORWALK,
     [](const Walk& w) {
         // Exact float comparison works because the same literal goes in and comes out; any
         // scaling on the way would break it.
         EXPECT_EQ(w.preForGain, 0.8f);
         EXPECT_EQ(w.prespeedF, 0.6f);
         EXPECT_FALSE(w.preSide);
         EXPECT_TRUE(w.preStart);
         EXPECT_EQ(w._forWalk->gain, 0.8f);
         EXPECT_EQ(w._forWalk->speed, 0.6f);
         EXPECT_FALSE(w._forWalk->side);
     }},
    {"sideways 0 counts as right", [](Walk& w) { return w.sideWalk(0.0f); }, AT_SIDEWALK_RIGHT,
     [](const Walk& w) {
         EXPECT_EQ(w.preSideGain, 0.0f);
         EXPECT_EQ(w.Gain, 0.0f);
         EXPECT_EQ(w._sideWalk->gain, 0.0f);
     }},
    {"sideways below 0 is left", [](Walk& w) { return w.sideWalk(-0.5f); }, AT_SIDEWALK_LEFT,
     [](const Walk& w) {
         EXPECT_EQ(w.preSideGain, -0.5f);
         EXPECT_EQ(w._sideWalk->gain, -0.5f);
     }},
    {"sideways NaN counts as not below 0",
     [](Walk& w) { return w.sideWalk(std::numeric_limits<float>::quiet_NaN()); }, AT_SIDEWALK_RIGHT,
     [](const Walk& w) { EXPECT_TRUE(std::isnan(w._sideWalk->gain)); }},
    {"backward with gain -1 and ramp ceiling 1", [](Walk& w) { return w.backWalk(-1.0f, 1.0f); }, AT_BACKWALK,
     [](const Walk& w) {
         EXPECT_EQ(w.preBackGain, -1.0f);
         EXPECT_EQ(w.Gain, -1.0f);
         EXPECT_EQ(w.Speed, 1.0f);
         EXPECT_EQ(w.prespeedB, 1.0f);
         EXPECT_EQ(w._backWalk->gain, -1.0f);
         EXPECT_EQ(w._backWalk->speed, 1.0f);
     }},
    {"forward steering, dribbling", [](Walk& w) { return w.omniWalk(kA, 0.3f, 10.0, 1); }, AT_OMNIWALK,
     [](const Walk& w) {
         EXPECT_EQ(w.v, kA);
         EXPECT_EQ(w.prePosition, kA);
         EXPECT_EQ(w.Error, 10.0);
         EXPECT_EQ(w.preError, 10.0);
         EXPECT_EQ(w.Speed, 0.3f);
         EXPECT_EQ(w.prespeedOW, 0.3f);
         EXPECT_EQ(w.preAct, 1);
         EXPECT_EQ(w._omniWalk->v, kA);
         EXPECT_EQ(w._omniWalk->actionType, 1);
         EXPECT_EQ(w._omniWalk->error, 10.0);
         // The expected value is the float 0.3 widened to double, about 0.30000001, which is not
         // equal to the double literal 0.3.
         EXPECT_EQ(w._omniWalk->speed, static_cast<double>(0.3f));
     }},
    {"backward steering", [](Walk& w) { return w.omniBackWalk(kB, 20.0f, 0.7f); }, AT_OMNIBACKWALK,
     [](const Walk& w) {
         // Backward and sideways steering both keep their target in prePos and point, while
         // forward steering uses prePosition and v.
         EXPECT_EQ(w.prePos, kB);
         EXPECT_EQ(w.point, kB);
         EXPECT_EQ(w.preError, 20.0);
         EXPECT_EQ(w.error, 20.0);
         EXPECT_EQ(w.Speed, 0.7f);
         EXPECT_EQ(w.prespeedOB, 0.7f);
         EXPECT_EQ(w._omniBackWalk->v, kB);
         EXPECT_EQ(w._omniBackWalk->error, 20.0);
         EXPECT_EQ(w._omniBackWalk->speed, static_cast<double>(0.7f));
     }},
    {"sideways steering", [](Walk& w) { return w.omniSideWalk(kB, 15.0f); }, AT_OMNISIDEWALK,
     [](const Walk& w) {
         EXPECT_EQ(w.prePos, kB);
         EXPECT_EQ(w.point, kB);
         EXPECT_EQ(w.preError, 15.0);
         EXPECT_EQ(w.error, 15.0);
         EXPECT_EQ(w._omniSideWalk->v, kB);
         EXPECT_EQ(w._omniSideWalk->error, 15.0);
     }},
};

TEST(Walk, EachSetterStoresItsCommandInTheFacadeAndItsGaitAndMovesNothing) {
    for (const SetterCase& c : kSetters) {
        SCOPED_TRACE(c.name);
        // A new body for each row keeps fields that several commands write, such as preError, from
        // carrying over.
        SkillBody body;
        Walk& walk = *body.agent.walk;
        Walk* returned = nullptr;
        // No executor runs in this cycle, so an empty driven() afterwards shows that the setter
        // itself moves no joint.
        body.cycle([&] { returned = c.command(walk); });
        // Returning the facade itself is what allows a command and its executor to be chained.
        EXPECT_EQ(returned, &walk);
        EXPECT_EQ(walk.type, c.type);
        c.stored(walk);
        EXPECT_TRUE(body.driven().empty());
    }
}

TEST(Walk, SteeringCommandsKeepTheirOwnTargetsAndTheLastTolerance) {
    Walk walk;
    walk.omniWalk(kA, 0.3f, 10.0, 1);
    walk.omniBackWalk(kB, 20.0f, 1.0f);
    EXPECT_EQ(walk.type, AT_OMNIBACKWALK);
    // Both steering commands write preError, so 20 replaces 10, whereas the two targets live in
    // separate members and both survive.
    EXPECT_EQ(walk.preError, 20.0);
    EXPECT_EQ(walk.prePosition, kA);
    EXPECT_EQ(walk.prePos, kB);
    // The forward steering command's walk mode outlives a command of another kind, so that it can
    // be issued again as it was given.
    EXPECT_EQ(walk.preAct, 1);
    walk.omniWalk(kA, 0.3f, 10.0, 0);
    EXPECT_EQ(walk.preAct, 0);
}

// The agent's reset of all skills goes through the facade: every gait's command and progress back
// at the start (the straight gaits and the forward steering walk here), not only what the facade
// itself holds.
TEST(Walk, ResetPutsTheGaitsBackAtTheirStart) {
    SkillBody body;
    Walk& walk = *body.agent.walk;
    // Each walks a few steps in turn (they would fight over the stance together).
    body.cyclesUntil(
        [&] { return walk.forWalk(0.3f, 0.7f, false, true)->forWalk() && walk._forWalk->lx != 0; }, 200);
    // Waiting for p to pass 1 matters because 1 is also its value after a reset; stopping earlier
    // would make the later check on p prove nothing.
    body.cyclesUntil([&] { return walk.backWalk(-0.4f, 1.5f)->backWalk() && walk._backWalk->p > 1; }, 200);
    body.cyclesUntil([&] { return walk.sideWalk(-0.6f)->sideWalk(); }, 200);
    // The loop above ends in the cycle where the executor first returns true, so this adds one
    // more cycle of walking.
    body.cycle([&] { walk.sideWalk(-0.6f)->sideWalk(); });
    body.cyclesUntil(
        [&] { return walk.omniWalk(Vector(5, 1, 0), 1.0f, 10.0, 0)->omniWalk() && walk._omniWalk->lx != 0; },
        200);
    // The results of cyclesUntil are dropped, so these assertions are what catches a gait that
    // never got going. Without them the zero checks below could pass with no reset at all.
    ASSERT_NE(walk._omniWalk->lx, 0);
    ASSERT_NE(walk._forWalk->basicWalkState, 0);
    ASSERT_NE(walk._backWalk->basicWalkState, 0);
    ASSERT_NE(walk._sideWalk->basicWalkState, 0);

    walk.resetVars();
    const ForWalk& forward = *walk._forWalk;
    EXPECT_EQ(forward.basicWalkState, 0);
    EXPECT_EQ(forward.state, 0);
    // The commanded gains were 0.3, -0.4 and -0.6, and side was false, so the values expected here
    // differ from what the commands left behind.
    EXPECT_EQ(forward.gain, 1.0f);
    EXPECT_EQ(forward.speed, 1.0f);
    EXPECT_TRUE(forward.side);
    EXPECT_EQ(forward.sp, 60);
    EXPECT_EQ(forward.lx, 0);
    EXPECT_EQ(forward.rx, 0);
    const BackWalk& backward = *walk._backWalk;
    EXPECT_EQ(backward.basicWalkState, 0);
    EXPECT_EQ(backward.state, 0);
    EXPECT_EQ(backward.gain, 1.0f);
    EXPECT_EQ(backward.speed, 1.0f);
    EXPECT_EQ(backward.p, 1.0);
    EXPECT_EQ(backward.sp, 60.0);
    const SideWalk& sideways = *walk._sideWalk;
    EXPECT_EQ(sideways.basicWalkState, 0);
    EXPECT_EQ(sideways.state, 0);
    EXPECT_EQ(sideways.gain, 1.0f);
    EXPECT_EQ(sideways.ly, 0);
    EXPECT_EQ(sideways.ry, 0);
    const OmniWalk& steering = *walk._omniWalk;
    // This gait starts from 1, not 0 like the other three, so a nonzero value would say nothing
    // about its progress; lx shows that instead.
    EXPECT_EQ(steering.basicWalkState, 1);
    EXPECT_EQ(steering.state, 0);
    EXPECT_EQ(steering.lx, 0);
    EXPECT_EQ(steering.rx, 0);
    EXPECT_DOUBLE_EQ(steering.p, 0.1);
}

}  // namespace
