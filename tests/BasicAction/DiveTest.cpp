#include <gtest/gtest.h>

#include <vector>

#include "BasicAction/Dive.h"
#include "Support/SettledCycle.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

const Vector kUpright(0, 0, 9.81f);    // accelerometer, m/s^2
const Vector kOnItsSide(-9, 0, 2.5f);  // lying on its right side

// The stages a dive passes through, once each in order, and the cycle of its first done report.
struct DiveRun {
    std::vector<int> stages;
    int doneAt = -1;
};

DiveRun dive(SkillBody& body, int maxCycles, int fallAt = -1) {
    Dive& d = *body.agent.dive;
    DiveRun run;
    run.stages.push_back(d.diveState);
    for (int n = 1; n <= maxCycles; ++n) {
        body.agent.WM->mySelf->setAccellerator(fallAt >= 0 && n >= fallAt ? kOnItsSide : kUpright);
        bool done = false;
        settledCycle(body, [&] { done = d.execute(); });
        if (d.diveState != run.stages.back())
            run.stages.push_back(d.diveState);
        if (done) {
            run.doneAt = n;
            return run;
        }
    }
    return run;
}

// The front dive does not wait for the fall; once down it counts fCycle cycles and then reports
// done, with the count kept for the next dive until resetVars.
TEST(Dive, FrontDiveStaysDownForItsCyclesAndTheCountCarriesOverUntilReset) {
    for (const int stayDown : {0, 1, 6}) {
        SkillBody body;
        Dive& d = *body.agent.dive;
        body.senseAll(20);
        d.execute(0, stayDown + 0.9, true);
        EXPECT_EQ(d.fCycle, stayDown);
        EXPECT_EQ(BasicAction::inAction, AT_DIVE);
        const DiveRun run = dive(body, 500);
        EXPECT_EQ(run.stages, (std::vector<int>{0, 1, 2, 0})) << "stay " << stayDown;
        EXPECT_TRUE(d.getFinish());
        EXPECT_EQ(Dive::freezeCycle, stayDown);

        // Without a reset the next dive ends in its first cycle down; after one it stays again.
        const DiveRun again = dive(body, 500);
        ASSERT_GT(again.doneAt, 0);
        d.resetVars();
        EXPECT_FALSE(d.getFinish());
        const DiveRun afterReset = dive(body, 500);
        EXPECT_EQ(afterReset.doneAt - again.doneAt, stayDown) << "stay " << stayDown;
    }
}

// The side dive waits for the fall before it counts down; a robot that never topples gives up after
// the cycle limit and the dive ends as if it had finished.
TEST(Dive, SideDiveWaitsForTheFallButNotForEver) {
    struct Case {
        int side;
        int fallAt;  // cycle from which the accelerometer reads lying, -1 never
        int stayDown;
        int doneAt;  // cycle of the done report
    };
    const Case cases[] = {
        {1, 10, 3, 10 + 3 + 1},  // down in cycle 10, three cycles counted, done in the one after
        {-1, 25, 0, 25 + 1},
        {1, -1, 3, 1 + Dive::kSideFallLimit},  // stage 0 for one cycle, then the wait runs out
        {-1, -1, 0, 1 + Dive::kSideFallLimit},
    };
    for (const Case& c : cases) {
        SkillBody body;
        Dive& d = *body.agent.dive;
        d.execute(c.side, c.stayDown, true);
        const DiveRun run = dive(body, 1000, c.fallAt);
        EXPECT_EQ(run.doneAt, c.doneAt) << "side " << c.side << " fall " << c.fallAt;
        EXPECT_EQ(run.stages, c.fallAt >= 0 ? (std::vector<int>{0, 1, 2, 0}) : (std::vector<int>{0, 1, 0}));
        EXPECT_TRUE(d.getFinish());
        EXPECT_EQ(d.diveState, 0);
        // The next dive waits the whole limit again.
        d.resetVars();
        EXPECT_EQ(dive(body, 1000).doneAt, 1 + Dive::kSideFallLimit);
    }
}

// Down, the robot lets go of its dive pose: every cycle it stays down, and the one it reports done,
// every joint goes towards 0 at gain 20, whichever dive it was.
TEST(Dive, StayingDownEveryJointGoesSlowlyTowardsZero) {
    for (const int side : {0, -1, 1}) {
        SkillBody body;
        Dive& d = *body.agent.dive;
        d.execute(side, 2, true);
        body.agent.WM->mySelf->setAccellerator(kOnItsSide);
        ASSERT_GT(settledCyclesUntil(
                      body, [&] { return d.execute() || d.diveState == 2; }, 500),
                  0);
        for (int cycle = 0; cycle < 3; ++cycle) {
            body.senseAll(20);
            bool done = false;
            body.cycle([&] { done = d.execute(); });
            EXPECT_EQ(done, cycle == 2) << "side " << side;
            ASSERT_EQ(body.driven().size(), 24u) << "side " << side;
            for (const SkillBody::Driven& joint : body.driven()) {
                EXPECT_EQ(joint.target, 0) << joint.name;
                EXPECT_FLOAT_EQ(joint.speed, 0.2f * (0 - 20)) << joint.name;
            }
        }
    }
}

// Both ankles roll outwards (the left +45, the right -45) to topple the robot, whichever side.
TEST(Dive, SideDiveRollsTheAnklesAndRaisesTheArms) {
    for (const int side : {-1, 1}) {
        SkillBody body;
        Dive& d = *body.agent.dive;
        d.execute(side, 0, true);
        settledCycle(body, [&] { d.execute(); });
        ASSERT_EQ(d.diveState, 1);
        body.agent.WM->mySelf->setAccellerator(kUpright);
        settledCycle(body, [&] { d.execute(); });
        EXPECT_FLOAT_EQ(body.target("lle6"), 45);
        EXPECT_FLOAT_EQ(body.target("rle6"), -45);
        EXPECT_FLOAT_EQ(body.target("lae1"), 90);
        EXPECT_FLOAT_EQ(body.target("rae1"), 90);
    }
}

// A side value other than 0 and +-1 only pitches the ankles and raises the arms, and reports done
// once they are there, staying in its first stage.
TEST(Dive, AnyOtherSideValueReportsDoneOnceItsPoseIsReached) {
    SkillBody body;
    Dive& d = *body.agent.dive;
    d.execute(2, 10, true);
    const DiveRun run = dive(body, 500);
    ASSERT_GT(run.doneAt, 1);
    EXPECT_EQ(run.stages, std::vector<int>{0});
    EXPECT_FLOAT_EQ(body.agent.WM->getLegJoint(5, 0)->getAngle(), 90);
    EXPECT_FALSE(d.getFinish());
}

}  // namespace
