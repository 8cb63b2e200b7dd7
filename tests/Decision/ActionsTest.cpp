// The action arbiter: which skill runs in a cycle and which done flag the request returns, with
// the skills' executors faked through the link seams so that "finished or not" is chosen per case.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "BasicAction/Dive.h"
#include "BasicAction/ForWalk.h"
#include "BasicAction/Kick.h"
#include "BasicAction/OmniBackWalk.h"
#include "BasicAction/OmniSideWalk.h"
#include "BasicAction/OmniWalk.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SideWalk.h"
#include "BasicAction/StandUp.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Turn.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

enum class Kind {
    None,
    ForWalk,
    BackWalk,
    SideWalk,
    OmniWalk,
    OmniBackWalk,
    OmniSideWalk,
    Turn,
    TAB,
    Kick,
    Reset,
    Dive,
    StandUp
};

// Calls the skill's setter, as a behaviour does, and hands the skill to the arbiter.
bool request(Agent& agent, Kind kind) {
    Actions& arbiter = *agent.actions;
    Walk& walk = *agent.walk;
    switch (kind) {
    case Kind::None:
        return false;
    case Kind::ForWalk:
        return arbiter.ChangeAction(walk.forWalk(0.7f, 0.9f, false, true));
    case Kind::BackWalk:
        return arbiter.ChangeAction(walk.backWalk(0.6f, 0.8f));
    case Kind::SideWalk:
        return arbiter.ChangeAction(walk.sideWalk(0.5f));
    case Kind::OmniWalk:
        return arbiter.ChangeAction(walk.omniWalk(Vector(3, 1, 0), 0.4f, 12.0, 1));
    case Kind::OmniBackWalk:
        return arbiter.ChangeAction(walk.omniBackWalk(Vector(-3, 1, 0), 15.0f, 0.6f));
    case Kind::OmniSideWalk:
        return arbiter.ChangeAction(walk.omniSideWalk(Vector(0, 3, 0), 20.0f));
    case Kind::Turn:
        return arbiter.ChangeAction(agent.turn->execute(Vector(0, 5, 0), 8.0, 30.0));
    case Kind::TAB:
        return arbiter.ChangeAction(agent.turnAroundBall->execute(Vector(15, 0, 0), 6.0));
    case Kind::Kick:
        return arbiter.ChangeAction(agent.kick->unstable(false));
    case Kind::Reset:
        return arbiter.ChangeAction(agent.reset->execute(0, 10, 5));
    case Kind::Dive:
        return arbiter.ChangeAction(agent.dive->execute(-1, 40.0, true));
    case Kind::StandUp:
        return arbiter.ChangeAction(agent.standUp->front());
    }
    return false;
}

using Calls = std::vector<std::string>;

TEST(Actions, WhatRunsAndWhatTheRequestReturns) {
    struct Case {
        Kind running;         // the action that ran last cycle ...
        bool finished;        // ... and the done flag its executor reported
        Kind request;         // this cycle's request
        Calls runs;           // executors run this cycle (every executor now reports done)
        bool returned;        // the request's result
        ActionType nowAfter;  // the running kind afterwards
    };
    const Case cases[] = {
        // The first request after construction starts at once.
        {Kind::None, false, Kind::Turn, {"Turn::execute"}, true, AT_TURN},
        // Unfinished: a request of another kind continues the running action from its command.
        // A turn or walk request returns the continued walk's, turn's, kick's or TAB's flag ...
        {Kind::ForWalk, false, Kind::Turn, {"Walk::forWalk"}, true, AT_FORWALK},
        {Kind::BackWalk, false, Kind::Turn, {"Walk::backWalk"}, true, AT_BACKWALK},
        {Kind::OmniSideWalk, false, Kind::Turn, {"Walk::omniSideWalk"}, true, AT_OMNISIDEWALK},
        {Kind::Turn, false, Kind::OmniWalk, {"Turn::execute"}, true, AT_TURN},
        {Kind::OmniWalk, false, Kind::OmniBackWalk, {"Walk::omniWalk"}, true, AT_OMNIWALK},
        {Kind::Kick, false, Kind::Turn, {"Kick::unstable"}, true, AT_UNSTABLE_KICK},
        {Kind::TAB, false, Kind::ForWalk, {"TAB::execute"}, true, AT_TURN_AROUND_BALL},
        // ... but false after a stance reset, a dive or a get-up.
        {Kind::Reset, false, Kind::Turn, {"Reset::init"}, false, AT_RESET},
        {Kind::Dive, false, Kind::SideWalk, {"Dive::execute"}, false, AT_DIVE},
        {Kind::StandUp, false, Kind::Turn, {"StandUp::init_front"}, false, AT_STANDUP_FRONT},
        // A kick or turn-around-ball request held back returns false ...
        {Kind::ForWalk, false, Kind::Kick, {"Walk::forWalk"}, false, AT_FORWALK},
        {Kind::SideWalk, false, Kind::Kick, {"Walk::sideWalk"}, false, AT_SIDEWALK_RIGHT},
        {Kind::Turn, false, Kind::Kick, {"Turn::execute"}, false, AT_TURN},
        {Kind::Turn, false, Kind::TAB, {"Turn::execute"}, false, AT_TURN},
        // ... a stance-reset or dive request the continued action's result in every case.
        {Kind::Turn, false, Kind::Reset, {"Turn::execute"}, true, AT_TURN},
        {Kind::OmniBackWalk, false, Kind::Reset, {"Walk::omniBackWalk"}, true, AT_OMNIBACKWALK},
        {Kind::Kick, false, Kind::Dive, {"Kick::unstable"}, true, AT_UNSTABLE_KICK},
        // A request of the running kind steps it; a get-up never waits.
        {Kind::ForWalk, false, Kind::ForWalk, {"Walk::forWalk"}, true, AT_FORWALK},
        {Kind::ForWalk, false, Kind::StandUp, {"StandUp::init_front"}, true, AT_STANDUP_FRONT},
        // Finished: another kind starts at once, after an end step where a walk needs one. The end
        // step (the forward-walk stance, reached here in one cycle) holds the request back.
        {Kind::ForWalk, true, Kind::Turn, {"Reset::init"}, false, AT_FORWALK},
        {Kind::ForWalk, true, Kind::BackWalk, {"Reset::init"}, false, AT_FORWALK},
        {Kind::BackWalk, true, Kind::Kick, {"Reset::init"}, false, AT_BACKWALK},
        {Kind::ForWalk, true, Kind::Reset, {"Reset::init"}, true, AT_FORWALK},
        {Kind::BackWalk, true, Kind::Dive, {"Reset::init"}, true, AT_BACKWALK},
        {Kind::OmniWalk, true, Kind::Turn, {"Reset::init"}, false, AT_NONE},
        {Kind::OmniBackWalk, true, Kind::TAB, {"Reset::init"}, false, AT_NONE},
        {Kind::ForWalk, true, Kind::ForWalk, {"Walk::forWalk"}, true, AT_FORWALK},
        {Kind::SideWalk, true, Kind::Turn, {"Turn::execute"}, true, AT_TURN},
        {Kind::OmniSideWalk, true, Kind::Kick, {"Kick::unstable"}, true, AT_UNSTABLE_KICK},
        {Kind::Turn, true, Kind::Kick, {"Kick::unstable"}, true, AT_UNSTABLE_KICK},
        {Kind::Kick, true, Kind::TAB, {"TAB::execute"}, true, AT_TURN_AROUND_BALL},
        {Kind::Dive, true, Kind::Reset, {"Reset::init"}, true, AT_RESET},
        {Kind::TAB, true, Kind::OmniWalk, {"Walk::omniWalk"}, true, AT_OMNIWALK},
    };
    int row = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("row " + std::to_string(row++));
        SkillBody body;
        Seams seams;
        seams.fakeAll(c.finished);
        request(body.agent, c.running);
        seams.fakeAll(true);
        seams.clear();
        EXPECT_EQ(request(body.agent, c.request), c.returned);
        EXPECT_EQ(seams.calls(), c.runs);
        EXPECT_EQ(body.agent.actions->NowAction.actionType, c.nowAfter);
    }
}

TEST(Actions, AHeldBackRequestContinuesTheWalkWithItsLastCommand) {
    {
        SkillBody body;
        Seams seams;
        seams.fakeAll(false);
        Walk& walk = *body.agent.walk;
        // Starting a walk resets the gaits after the setter stored the command; the re-issue
        // stores it again.
        request(body.agent, Kind::ForWalk);
        EXPECT_EQ(walk._forWalk->gain, 1.0f);
        request(body.agent, Kind::Turn);
        EXPECT_EQ(walk.type, AT_FORWALK);
        EXPECT_EQ(walk._forWalk->gain, 0.7f);
        EXPECT_EQ(walk._forWalk->speed, 0.9f);
        EXPECT_FALSE(walk._forWalk->side);
    }
    {
        // A steering walk is issued again in the mode it was given: a dribble (mode 1) does not
        // turn into the walking mode (0) mid-step, nor a walk into a dribble.
        for (const int mode : {1, 0}) {
            SkillBody body;
            Seams seams;
            seams.fakeAll(false);
            body.agent.actions->ChangeAction(body.agent.walk->omniWalk(Vector(3, 1, 0), 0.4f, 12.0, mode));
            request(body.agent, Kind::Kick);
            const OmniWalk& omni = *body.agent.walk->_omniWalk;
            EXPECT_EQ(omni.v, Vector(3, 1, 0));
            EXPECT_EQ(omni.speed, 0.4f);
            EXPECT_EQ(omni.error, 12.0);
            EXPECT_EQ(omni.actionType, mode);
        }
    }
}

TEST(Actions, ASideWalkAskedToTurnBackMidStepEndsItsStepFirst) {
    for (const float gain : {0.5f, -0.5f}) {
        SCOPED_TRACE(gain);
        SkillBody body;
        Seams seams;
        seams.fakeAll(false);
        Actions& arbiter = *body.agent.actions;
        Walk& walk = *body.agent.walk;
        arbiter.ChangeAction(walk.sideWalk(gain));
        const ActionType running = arbiter.NowAction.actionType;
        seams.clear();
        EXPECT_FALSE(arbiter.ChangeAction(walk.sideWalk(-gain)));
        EXPECT_THAT(seams.calls(), ElementsAre("Walk::sideWalk"));
        EXPECT_EQ(arbiter.NowAction.actionType, running);
        EXPECT_EQ(walk._sideWalk->gain, gain);
        // Its step over, the other direction starts.
        seams.fakeAll(true);
        arbiter.ChangeAction(walk.sideWalk(gain));
        seams.clear();
        arbiter.ChangeAction(walk.sideWalk(-gain));
        EXPECT_THAT(seams.calls(), ElementsAre("Walk::sideWalk"));
        EXPECT_NE(arbiter.NowAction.actionType, running);
    }
}

TEST(Actions, NothingIsIssuedAgainWhileNothingRuns) {
    SkillBody body;
    Seams seams;
    seams.fakeAll(true);
    Actions& arbiter = *body.agent.actions;

    // No skill has been given a command: each still has the kind "none", which must not be
    // taken for the running kind.
    EXPECT_FALSE(arbiter.decideChangeAction());
    EXPECT_THAT(seams.calls(), IsEmpty());

    // A kind that no skill runs: nothing to continue, the request may go ahead.
    arbiter.NowAction.actionType = AT_GO_TO_POINT;
    EXPECT_TRUE(arbiter.decideChangeAction());
    EXPECT_THAT(seams.calls(), IsEmpty());
}

TEST(Actions, EndStepCyclesRunUntilTheWalkStanceThenTheNewWalkStartsFresh) {
    SkillBody body;
    Seams seams;
    seams.fakeAll(true);
    Actions& arbiter = *body.agent.actions;
    Walk& walk = *body.agent.walk;
    request(body.agent, Kind::ForWalk);

    OmniWalk& omni = *walk._omniWalk;
    OmniBackWalk& omniBack = *walk._omniBackWalk;
    omni.RotZ = {1, 2, 3, 4};
    omni.Xtorso = omni.Ytorso = omni.Ztorso = 5;
    omni.Xankle = {6, 7, 8, 9};
    omniBack.RotZ = {1, 2, 3, 4};
    omniBack.Xankle = {6, 7, 8, 9};
    walk._forWalk->gain = 0.3f;

    seams.fake("Reset::init", false);
    for (int cycle = 0; cycle < 3; ++cycle) {
        seams.clear();
        EXPECT_FALSE(request(body.agent, Kind::OmniWalk));
        EXPECT_THAT(seams.calls(), ElementsAre("Reset::init"));
        EXPECT_TRUE(arbiter.endStepIsRequired);
    }
    EXPECT_EQ(omni.RotZ[0], 1) << "nothing is cleared before the stance is reached";
    EXPECT_EQ(body.agent.reset->State, 1) << "the forward-walk stance";

    seams.fake("Reset::init", true);
    seams.clear();
    EXPECT_FALSE(request(body.agent, Kind::OmniWalk));
    EXPECT_THAT(seams.calls(), ElementsAre("Reset::init"));
    EXPECT_FALSE(arbiter.endStepIsRequired);
    EXPECT_EQ(arbiter.p, 1);
    EXPECT_EQ(arbiter.NowAction.actionType, AT_FORWALK);
    // The steering gaits keep no turn into the next stance; the fourth swing entry stays.
    for (const auto* gait : {&omni.RotZ, &omniBack.RotZ})
        EXPECT_THAT(*gait, ElementsAre(0, 0, 0, 0));
    EXPECT_THAT(omni.Xankle, ElementsAre(0, 0, 0, 9));
    EXPECT_THAT(omniBack.Xankle, ElementsAre(0, 0, 0, 9));
    EXPECT_EQ(omni.Xtorso, 0);
    EXPECT_EQ(omni.Ztorso, 0);

    seams.clear();
    EXPECT_TRUE(request(body.agent, Kind::OmniWalk));
    EXPECT_THAT(seams.calls(), ElementsAre("Walk::omniWalk"));
    EXPECT_EQ(arbiter.NowAction.actionType, AT_OMNIWALK);
    EXPECT_EQ(walk._forWalk->gain, 1.0f) << "a change of walk resets every gait";
}

// A forward steering walk stopped at speed walks on at the stopping speed (0.15, or another one
// set on the arbiter) before the end step's stance, a tenth of
// its speed ramp down per pair of steps (the last step no farther than that speed), taking no
// turning step, however the target lies by then.
TEST(Actions, AFastSteeringWalkSlowsDownBeforeTheStance) {
    struct Case {
        float speed;         // commanded until the walk stops
        float stopping;      // the arbiter's stopping speed
        int slowingReports;  // pairs of steps walked in the end step
    };
    // Walking on, the ramp stands at the commanded speed (0.3 at 0.3f, a hair above 0.3).
    const Case cases[] = {{1.0f, 0.3f, 7},  {0.5f, 0.3f, 2},  {0.3f, 0.3f, 0},
                          {1.0f, 0.2f, 8},  {0.3f, 0.2f, 1},  {0.2f, 0.2f, 0},
                          {1.0f, 0.15f, 9}, {0.3f, 0.15f, 2}, {0.15f, 0.15f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed) + ", stopping at " + std::to_string(c.stopping));
        SkillBody body;
        Seams seams;
        seams.fake("Reset::init", true);
        Actions& arbiter = *body.agent.actions;
        EXPECT_EQ(arbiter.stoppingSpeed, 0.15f);
        arbiter.stoppingSpeed = c.stopping;
        OmniWalk& omni = *body.agent.walk->_omniWalk;
        int reports = 0;
        for (int cycle = 0; cycle < 3000 && reports < 24; ++cycle)
            body.cycle([&] {
                reports +=
                    arbiter.ChangeAction(body.agent.walk->omniWalk(Vector(10, 0, 0), c.speed, 20.0, 0));
            });
        ASSERT_EQ(reports, 24);

        // The target now lies 90 degrees to the left: a walk would turn towards it.
        body.place(Vector(0, 0, 0), -90);
        seams.clear();
        int slowing = 0;
        double lastRamp = omni.p;
        const auto turned = [&] {
            const Calls& calls = seams.calls();
            return std::find(calls.begin(), calls.end(), "Turn::execute") != calls.end();
        };
        for (int cycle = 0; cycle < 500 && !turned(); ++cycle) {
            body.cycle([&] { arbiter.ChangeAction(body.agent.turn->execute(Vector(0, 5, 0), 8.0, 0.0)); });
            if (seams.calls().back() != "Walk::omniWalk")
                continue;
            EXPECT_EQ(omni.speed, c.stopping);
            EXPECT_THAT(omni.RotZ, ElementsAre(0, 0, 0, 0));
            if (omni.p < lastRamp) {
                ++slowing;
                // A tenth a pair, the last step no farther than the stopping speed.
                if (std::fabs(omni.p - static_cast<double>(c.stopping)) > 1e-6)
                    EXPECT_NEAR(lastRamp - omni.p, 0.1, 1e-6);
                else
                    EXPECT_LE(lastRamp - omni.p, 0.1 + 1e-6);
                lastRamp = omni.p;
            }
        }
        EXPECT_EQ(slowing, c.slowingReports);
        EXPECT_LE(omni.p, c.stopping + 1e-6);
        // Walking while it slows, then the end step's stance, then the turn.
        const Calls& calls = seams.calls();
        const auto stance = std::find(calls.begin(), calls.end(), "Reset::init");
        ASSERT_NE(stance, calls.end());
        EXPECT_EQ(std::count(calls.begin(), stance, "Walk::omniWalk"), stance - calls.begin());
        EXPECT_EQ(stance != calls.begin(), c.slowingReports > 0);
        ASSERT_LT(stance + 1, calls.end());
        EXPECT_EQ(stance[1], "Turn::execute");
    }
}

TEST(Actions, ATurnStartedFromAnotherActionKeepsItsCommand) {
    SkillBody body;
    Seams seams;
    seams.fakeAll(true);
    Turn& turn = *body.agent.turn;
    request(body.agent, Kind::SideWalk);

    // The reset on the change of kind clears the turn's scheduler, not the target, tolerance and
    // offset just stored, nor does it latch the turn as done before it has turned.
    seams.clear();
    request(body.agent, Kind::Turn);
    EXPECT_THAT(seams.calls(), ElementsAre("Turn::execute"));
    EXPECT_EQ(turn.v, Vector(0, 5, 0));
    EXPECT_EQ(turn.error, 8.0);
    EXPECT_EQ(turn.finalAngle, 30.0);
    EXPECT_EQ(turn.ak, 0);

    // The agent's reset of every skill still puts the turn back to its start.
    body.agent.resetAllVars();
    EXPECT_EQ(turn.v, Vector());
    EXPECT_EQ(turn.error, 1.0);
    EXPECT_NE(turn.ak, 0);
}

TEST(Actions, AKickStartedFromAnotherActionKeepsItsFoot) {
    SkillBody body;
    Seams seams;
    seams.fakeAll(true);
    request(body.agent, Kind::Turn);
    request(body.agent, Kind::Kick);  // the left foot
    EXPECT_EQ(body.agent.actions->NowAction.actionType, AT_UNSTABLE_KICK);
    EXPECT_FALSE(body.agent.kick->side);
}

TEST(Actions, AStanceResetRequestRunsTheWalkStance) {
    SkillBody body;
    Seams seams;
    seams.fake("Reset::init", true);
    EXPECT_TRUE(request(body.agent, Kind::Reset));  // the plain stance was asked for
    EXPECT_EQ(body.agent.reset->State, 1);
}

TEST(Actions, AGetUpResetsTheWalksTheTurnAndTheEndStepEveryCycle) {
    SkillBody body;
    Seams seams;
    seams.fakeAll(false);
    Actions& arbiter = *body.agent.actions;
    request(body.agent, Kind::OmniWalk);
    ASSERT_TRUE(arbiter.endStepIsRequired);
    arbiter.checkEnd = true;

    for (int cycle = 0; cycle < 2; ++cycle) {
        body.agent.walk->_forWalk->gain = 0.3f;
        body.agent.walk->_sideWalk->gain = -0.3f;
        body.agent.turn->execute(Vector(0, 5, 0), 8.0, 30.0);
        seams.clear();
        EXPECT_FALSE(request(body.agent, Kind::StandUp));
        EXPECT_THAT(seams.calls(), ElementsAre("StandUp::init_front"));
        EXPECT_FALSE(arbiter.endStepIsRequired);
        EXPECT_FALSE(arbiter.checkEnd);
        EXPECT_EQ(body.agent.walk->_forWalk->gain, 1.0f);
        EXPECT_EQ(body.agent.walk->_sideWalk->gain, 1.0f);
        EXPECT_EQ(body.agent.turn->v, Vector());
    }
}

TEST(Actions, StopMakesTheRunningActionReplaceableButKeepsItsEndStep) {
    SkillBody body;
    Seams seams;
    seams.fakeAll(false);
    Actions& arbiter = *body.agent.actions;
    request(body.agent, Kind::ForWalk);
    ASSERT_FALSE(arbiter.preAction);

    body.senseAll(20);
    body.cycle([&] { EXPECT_TRUE(arbiter.stopAction(body.agent.reset.get())); });
    EXPECT_TRUE(arbiter.preAction);
    EXPECT_EQ(arbiter.NowAction.actionType, AT_FORWALK);
    EXPECT_EQ(arbiter.at, AT_FORWALK);
    EXPECT_TRUE(arbiter.endStepIsRequired);
    // Every joint goes towards 0 degrees.
    EXPECT_EQ(body.driven().size(), 24u);
    for (const SkillBody::Driven& joint : body.driven())
        EXPECT_EQ(joint.target, 0) << joint.name;

    // The next request of another kind: an end step, not the walk again.
    seams.clear();
    EXPECT_FALSE(request(body.agent, Kind::Turn));
    EXPECT_THAT(seams.calls(), ElementsAre("Reset::init"));
}

}  // namespace
