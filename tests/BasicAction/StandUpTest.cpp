#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "BasicAction/Reset.h"
#include "BasicAction/StandUp.h"
#include "Support/SkillBody.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

namespace {

struct StageRun {
    int stage;
    int cycles;
    bool operator==(const StageRun& other) const = default;
};

std::string text(const std::vector<StageRun>& runs) {
    std::string out;
    for (const StageRun& r : runs)
        out += std::to_string(r.stage) + "x" + std::to_string(r.cycles) + " ";
    return out;
}

// Runs the executor until it returns true (at most maxCycles); the stages it went through, with
// the number of cycles it spent in each (the stage at the start of the cycle). before runs ahead of
// every cycle (to hold a joint away, for instance).
std::vector<StageRun> stageRuns(
    SkillBody& body, const std::function<bool()>& executor, const int& stage, int maxCycles, bool& finished,
    const std::function<void()>& before = [] {}) {
    std::vector<StageRun> runs;
    finished = false;
    for (int n = 0; n < maxCycles && !finished; ++n) {
        before();
        const int now = stage;
        body.cycle([&] { finished = executor(); });
        if (runs.empty() || runs.back().stage != now)
            runs.push_back({now, 0});
        ++runs.back().cycles;
    }
    return runs;
}

std::set<std::string> drivenNames(const SkillBody& body) {
    std::set<std::string> names;
    for (const auto& d : body.driven())
        names.insert(d.name);
    return names;
}

Joint* legJoint(SkillBody& body, int number, bool side) { return body.agent.WM->getLegJoint(number, side); }

TEST(StandUp, FromTheFrontPassesEveryStageAndTheTimedOnesLast36And60Cycles) {
    SkillBody body;
    StandUp& standUp = *body.agent.standUp;
    body.senseAll(25);
    EXPECT_EQ(standUp.front(), &standUp);
    EXPECT_EQ(standUp.type, AT_STANDUP_FRONT);
    EXPECT_EQ(BasicAction::inAction, AT_STANDUP_FRONT);
    bool finished = false;
    const auto runs = stageRuns(
        body, [&] { return standUp.init_front(); }, standUp.standUpFState, 2000, finished);
    ASSERT_TRUE(finished) << text(runs);
    ASSERT_EQ(runs.size(), 5u) << text(runs);
    for (int stage = 0; stage < 5; ++stage)
        EXPECT_EQ(runs[stage].stage, stage) << text(runs);
    // The joints arrive at once on this body, so the timed stages end on their 36th and 60th cycle.
    EXPECT_EQ(runs[1].cycles, 36);
    EXPECT_EQ(runs[2].cycles, 60);
    EXPECT_EQ(standUp.standUpFState, 0);
    EXPECT_EQ(standUp.counter, 0);
    // The last stage takes the plain stance with gains 10 and 20.
    const Reset& stance = *body.agent.reset;
    EXPECT_EQ(stance.State, 0);
    EXPECT_EQ(stance.Speed, 10);
    EXPECT_EQ(stance.SP, 20);
    EXPECT_EQ(BasicAction::inAction, AT_NONE);
}

TEST(StandUp, FromTheFrontMovesOnlyTheArmsForFifteenCyclesBeforeTheHipsFold) {
    SkillBody body;
    StandUp& standUp = *body.agent.standUp;
    body.senseAll(25);
    standUp.front();
    body.cyclesUntil(
        [&] {
            standUp.init_front();
            return standUp.standUpFState == 1;
        },
        2000);
    ASSERT_EQ(standUp.standUpFState, 1);
    const std::set<std::string> arms = {"lae1", "rae1"};
    for (int cycle = 1; cycle <= 16; ++cycle) {
        body.cycle([&] { standUp.init_front(); });
        const std::set<std::string> driven = drivenNames(body);
        if (cycle == 1) {
            EXPECT_EQ(driven, arms);
        }
        if (cycle < 16)
            EXPECT_EQ(driven.count("lle3") + driven.count("rle3"), 0u) << "cycle " << cycle;
        else
            EXPECT_EQ(driven.count("lle3") + driven.count("rle3"), 2u) << "cycle " << cycle;
    }
}

TEST(StandUp, FromTheBackPassesEveryStageAndStandsWithTheSlowStance) {
    SkillBody body;
    body.moveAtCommandedSpeed();  // stages 0 to 2 drive the head and arms with gain 100
    StandUp& standUp = *body.agent.standUp;
    body.senseAll(25);
    EXPECT_EQ(standUp.back(), &standUp);
    EXPECT_EQ(standUp.type, AT_STANDUP_BACK);
    EXPECT_EQ(BasicAction::inAction, AT_STANDUP_BACK);
    bool finished = false;
    const auto runs = stageRuns(
        body, [&] { return standUp.init_back(); }, standUp.standUpBState, 3000, finished);
    ASSERT_TRUE(finished) << text(runs);
    ASSERT_EQ(runs.size(), 6u) << text(runs);
    for (int stage = 0; stage < 6; ++stage)
        EXPECT_EQ(runs[stage].stage, stage) << text(runs);
    EXPECT_EQ(standUp.standUpBState, 0);
    const Reset& stance = *body.agent.reset;
    EXPECT_EQ(stance.State, 0);
    EXPECT_EQ(stance.Speed, 4);
    EXPECT_EQ(stance.SP, 4);
    EXPECT_EQ(BasicAction::inAction, AT_NONE);
}

TEST(StandUp, FromTheSideRollsOntoTheBackAndHandsOverToTheGetUpFromTheBack) {
    SkillBody body;
    StandUp& standUp = *body.agent.standUp;
    body.senseAll(25);
    EXPECT_EQ(standUp.flip(), &standUp);
    EXPECT_EQ(standUp.type, AT_FLIP);
    EXPECT_EQ(BasicAction::inAction, AT_FLIP);
    bool finished = false;
    const auto runs = stageRuns(
        body, [&] { return standUp.init_flip(); }, standUp.flipState, 2000, finished);
    ASSERT_TRUE(finished) << text(runs);
    ASSERT_EQ(runs.size(), 2u) << text(runs);
    EXPECT_EQ(runs[0].stage, 0);
    EXPECT_EQ(runs[1], (StageRun{1, 1}));
    // The legs lie folded: hip yaw-pitch -90, knees -100, ankles -30.
    EXPECT_FLOAT_EQ(legJoint(body, 1, true)->getAngle(), -90);
    EXPECT_FLOAT_EQ(legJoint(body, 4, false)->getAngle(), -100);
    EXPECT_FLOAT_EQ(legJoint(body, 5, true)->getAngle(), -30);
    EXPECT_EQ(standUp.type, AT_STANDUP_BACK);
    EXPECT_EQ(standUp.flipState, 0);
    EXPECT_EQ(standUp.standUpBState, 0);
    EXPECT_EQ(BasicAction::inAction, AT_NONE);
}

// In a chained stage a target that is not reached stops every target after it; in an "all" stage
// every target is driven every cycle and the stage waits for the last one.
struct HeldJoint {
    const char* name;  // held 40 degrees away from its target every cycle
    std::function<Joint*(SkillBody&)> joint;
    std::vector<const char*> neverDriven;  // the targets after it in the chain
};

TEST(StandUp, AChainedStageStopsAtTheFirstJointThatHasNotArrived) {
    // Stage 0 of the get-up from the front: legs, arm joints 2, 3, 4, 1, then the head. 40 degrees
    // off lies beyond the relaxed tolerance of a target repeated for more than 200 cycles.
    const std::vector<HeldJoint> cases = {
        {"left hip pitch",
         [](SkillBody& b) { return b.agent.WM->getLegJoint(3, false); },
         {"lae1", "rae1", "lae2", "rae2", "lae3", "rae3", "lae4", "rae4", "he1", "he2"}},
        {"right shoulder pitch",
         [](SkillBody& b) { return b.agent.WM->getHandJoint(1, true); },
         {"he1", "he2"}},
        {"head tilt", [](SkillBody& b) { return b.agent.WM->getHeadJoint(2); }, {}},
    };
    for (const HeldJoint& c : cases) {
        SCOPED_TRACE(c.name);
        SkillBody body;
        StandUp& standUp = *body.agent.standUp;
        body.senseAll(25);
        standUp.front();
        Joint* held = c.joint(body);
        const float away = held->getAngle() + 40;
        for (int n = 0; n < 300; ++n) {
            held->setAngle(away);
            body.cycle([&] { standUp.init_front(); });
            const std::set<std::string> driven = drivenNames(body);
            for (const char* name : c.neverDriven)
                EXPECT_EQ(driven.count(name), 0u) << name << " in cycle " << n;
        }
        EXPECT_EQ(standUp.standUpFState, 0);
    }
}

TEST(StandUp, AnAllStageDrivesEveryTargetWhileOneHasNotArrived) {
    SkillBody body;
    body.moveAtCommandedSpeed();
    StandUp& standUp = *body.agent.standUp;
    body.senseAll(25);
    standUp.back();
    // Stage 0: a left knee held at 40 degrees; the arms and the head are driven all the same.
    legJoint(body, 4, false)->setAngle(40);
    body.cycle([&] { standUp.init_back(); });
    const std::set<std::string> driven = drivenNames(body);
    for (const char* name : {"lle1", "rle1", "lae1", "rae1", "lae4", "rae4", "he1", "he2"})
        EXPECT_EQ(driven.count(name), 1u) << name;
    for (int n = 0; n < 100; ++n) {
        legJoint(body, 4, false)->setAngle(40);
        body.cycle([&] { standUp.init_back(); });
    }
    EXPECT_EQ(standUp.standUpBState, 0);
    body.cyclesUntil(
        [&] {
            standUp.init_back();
            return standUp.standUpBState == 4;
        },
        2000);
    ASSERT_EQ(standUp.standUpBState, 4);

    // Stage 4: the right hip yaw-pitch held at 0; knees, ankles and the left hip still move.
    for (int n = 0; n < 100; ++n) {
        legJoint(body, 1, true)->setAngle(0);
        body.cycle([&] { standUp.init_back(); });
    }
    EXPECT_EQ(standUp.standUpBState, 4);
    // Within the stage's tolerance of 6 degrees.
    EXPECT_NEAR(legJoint(body, 4, false)->getAngle(), -100, 6);
    EXPECT_NEAR(legJoint(body, 5, true)->getAngle(), -30, 6);
    EXPECT_NEAR(legJoint(body, 1, false)->getAngle(), -90, 6);
}

struct ResetCase {
    ActionType type;
    std::vector<const char*> cleared;
};

TEST(StandUp, ResetClearsTheStagesOfTheGivenSequence) {
    const std::vector<ResetCase> cases = {
        {AT_ALL, {"type0", "type1", "counter", "standUpBState", "flipState", "standUpFState"}},
        {AT_STANDUP_FRONT, {"type0", "type1", "counter"}},
        {AT_STANDUP_BACK, {"standUpBState"}},
        {AT_FLIP, {"standUpBState", "flipState"}},
        {AT_RESET, {}},
    };
    for (const ResetCase& c : cases) {
        SCOPED_TRACE("type " + std::to_string(static_cast<int>(c.type)));
        StandUp standUp;
        standUp.type0 = standUp.type1 = standUp.counter = 7;
        standUp.standUpBState = 3;
        standUp.flipState = 1;
        standUp.standUpFState = 2;
        standUp.resetVars(c.type);
        const std::set<std::string> cleared(c.cleared.begin(), c.cleared.end());
        EXPECT_EQ(standUp.type0 == 0, cleared.count("type0") == 1);
        EXPECT_EQ(standUp.type1 == 0, cleared.count("type1") == 1);
        EXPECT_EQ(standUp.counter == 0, cleared.count("counter") == 1);
        EXPECT_EQ(standUp.standUpBState == 0, cleared.count("standUpBState") == 1);
        EXPECT_EQ(standUp.flipState == 0, cleared.count("flipState") == 1);
        EXPECT_EQ(standUp.standUpFState == 0, cleared.count("standUpFState") == 1);
    }
}

// A get-up from the front cut off by something else used to resume at its stage the next time:
// the next front fall went straight to the stance while still lying and reported done.
TEST(StandUp, AnInterruptedGetUpFromTheFrontStartsAgainAfterTheResetOfAllItsState) {
    SkillBody body;
    StandUp& standUp = *body.agent.standUp;
    body.senseAll(25);
    standUp.front();
    body.cyclesUntil(
        [&] {
            standUp.init_front();
            return standUp.standUpFState == 3;
        },
        2000);
    ASSERT_EQ(standUp.standUpFState, 3);

    standUp.resetVars(AT_ALL);
    body.senseAll(25);  // lying again
    bool finished = false;
    const auto runs = stageRuns(
        body, [&] { return standUp.init_front(); }, standUp.standUpFState, 2000, finished);
    ASSERT_TRUE(finished);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.front().stage, 0) << text(runs);
    EXPECT_EQ(runs.size(), 5u) << text(runs);
}

}  // namespace
