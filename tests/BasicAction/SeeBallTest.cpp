/*
 * Drives the head skill of a simulated body cycle by cycle and checks the pan and tilt targets
 * that come out, he1 being the pan and he2 the tilt. Each test sets up the world model first (game
 * time, ball position, time of the last sighting, head joint angles), runs SeeAll or lookForBall
 * inside a cycle, then reads the targets. A target of NaN means the joint was not driven. Long
 * runs go through scan, which condenses them to the sequence of distinct targets; the tests of
 * single decisions look at one cycle at a time.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "BasicAction/SeeBall.h"
#include "Support/SettledCycle.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

// The head's pan and tilt targets each time one of them changes, as the scan runs.
struct HeadPath {
    std::vector<float> pans;   // degrees
    std::vector<float> tilts;  // degrees
};

// A target is stored only when it differs from the last one stored, so a pan held at 120 for many
// cycles and then sent to -120 gives {120, -120}. NaN has to be filtered out first: it compares
// unequal to everything and would be appended in every undriven cycle.
template <typename Step>
HeadPath scan(SkillBody& body, int cycles, Step step, bool ballSeen) {
    HeadPath path;
    for (int n = 0; n < cycles; ++n) {
        // The sighting is renewed before every cycle, so the ball never grows old during the run.
        // Otherwise the last sighting stays as the caller left it.
        if (ballSeen)
            body.agent.WM->ball->setLastTimeSeen(body.agent.WM->gameTime);
        settledCycle(body, [&] { step(); });
        const float pan = body.target("he1");
        const float tilt = body.target("he2");
        if (!std::isnan(pan) && (path.pans.empty() || path.pans.back() != pan))
            path.pans.push_back(pan);
        if (!std::isnan(tilt) && (path.tilts.empty() || path.tilts.back() != tilt))
            path.tilts.push_back(tilt);
    }
    return path;
}

// The rows bracket the limit: 10.0 - 9.9 is 0.1 s and still counts as seen, 10.0 - 9.8 is 0.2 s
// and no longer does.
TEST(SeeBall, SeenMeansSeenLessThanTwelveHundredthsOfASecondAgo) {
    struct Case {
        float gameTime;  // s
        float lastSeen;  // s
        bool seen;
    };
    const Case cases[] = {
        {10.0f, 10.0f, true}, {10.0f, 9.9f, true},     {10.0f, 9.8f, false},
        {10.0f, 9.5f, false}, {0.0f, -1000.0f, false},  // never seen
    };
    for (const Case& c : cases) {
        SkillBody body;
        body.agent.WM->gameTime = c.gameTime;
        body.agent.WM->ball->setLastTimeSeen(c.lastSeen);
        EXPECT_EQ(body.agent.seeBall->seen(), c.seen) << c.gameTime << " " << c.lastSeen;
    }
}

TEST(SeeBall, ScanSweepsLevelWhileTheBallIsSeenAndLooksDownForOneSweepWhenItIsNot) {
    {
        SkillBody body;
        body.agent.WM->ball->setGlobalPosition(Vector(5, 0, 0));  // seen, but not at the feet
        // Starting off level makes the levelling visible as a driven target of 0.
        body.agent.WM->getHeadJoint(2)->setAngle(-20);
        const HeadPath path = scan(
            body, 400, [&] { body.agent.seeBall->SeeAll(); }, true);
        EXPECT_EQ(path.tilts, std::vector<float>{0});  // levelled once, then never tilted
        ASSERT_GE(path.pans.size(), 4u);
        for (std::size_t i = 0; i < path.pans.size(); ++i)
            EXPECT_FLOAT_EQ(path.pans[i], i % 2 == 0 ? 120 : -120);
    }
    SkillBody body;
    const HeadPath path = scan(
        body, 600, [&] { body.agent.seeBall->SeeAll(); }, false);
    // Down at the -120 end, one sweep there and back looking down, level at the next -120 end.
    ASSERT_GE(path.tilts.size(), 3u);
    // Only the first three tilts are compared, because how many follow depends on the sweeps that
    // fit into 600 cycles.
    EXPECT_EQ(std::vector<float>(path.tilts.begin(), path.tilts.begin() + 3),
              (std::vector<float>{-45, 0, -45}));
    EXPECT_GE(path.pans.size(), 4u);
}

TEST(SeeBall, ABallLastSeenWithinAMetreIsLookedAtHeadDownForASecond) {
    struct Case {
        const char* what;
        Vector ball;       // where it was last seen, field frame (the agent at (-3, 1) facing +x)
        float secondsAgo;  // since that sighting
        float pan;         // degrees; NaN: the scan sweeps (its first target, the level head)
        float tilt;
    };
    const float sweep = std::nanf("");
    // Pans are bearings from the agent, positive to the left: offsets of 0.433 and 0.25 give a
    // distance of 0.5 m and atan2(0.25, 0.433) = 30 degrees. The ball behind lies 0.01 m to the
    // left, about 179 degrees, which settles that the pan stops at +120 and not at -120.
    const Case cases[] = {
        {"0.3 m ahead", Vector(-2.7f, 1, 0.04f), 0.0f, 0, -45},
        {"0.5 m ahead, 30 degrees left", Vector(-3 + 0.433f, 1.25f, 0.04f), 0.5f, 30, -45},
        {"0.8 m to the right", Vector(-3, 0.2f, 0.04f), 0.9f, -90, -45},
        {"0.6 m behind: the pan stops at its end", Vector(-3.6f, 1.01f, 0.04f), 0.0f, 120, -45},
        {"1.1 m ahead", Vector(-1.9f, 1, 0.04f), 0.0f, sweep, 0},
        {"0.3 m ahead, but 1.1 s ago: searched again", Vector(-2.7f, 1, 0.04f), 1.1f, sweep, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillBody body;
        body.place(Vector(-3, 1, 0.45f), 0);
        WorldModel& wm = *body.agent.WM;
        wm.getHeadJoint(1)->setAngle(10);  // off every target, so that each one is driven
        wm.getHeadJoint(2)->setAngle(-20);
        wm.gameTime = 20;
        wm.ball->setGlobalPosition(c.ball);
        wm.ball->setLastTimeSeen(wm.gameTime - c.secondsAgo);
        settledCycle(body, [&] { body.agent.seeBall->SeeAll(); });
        if (std::isnan(c.pan)) {
            EXPECT_TRUE(std::isnan(body.target("he1")));
        } else {
            EXPECT_NEAR(body.target("he1"), c.pan, 0.5);
        }
        EXPECT_FLOAT_EQ(body.target("he2"), c.tilt);
    }
}

TEST(SeeBall, AfterLookingAtTheBallTheSweepStartsLevel) {
    SkillBody body;
    WorldModel& wm = *body.agent.WM;
    // Mid-sweep, looking down for the one sweep after the ball went unseen.
    body.cyclesUntil(
        [&] {
            body.agent.seeBall->SeeAll();
            return body.agent.seeBall->lookDown == 1;
        },
        600);
    // cyclesUntil gives up after 600 cycles, so the state is confirmed before the rest relies on
    // it.
    ASSERT_EQ(body.agent.seeBall->lookDown, 1);
    wm.ball->setGlobalPosition(Vector(0.4f, 0, 0.04f));
    wm.ball->setLastTimeSeen(wm.gameTime);
    settledCycle(body, [&] { body.agent.seeBall->SeeAll(); });
    EXPECT_FLOAT_EQ(body.target("he1"), 0);
    // The ball is kicked away and seen 5 m off: the head levels first, then sweeps level.
    wm.ball->setGlobalPosition(Vector(5, 0, 0.04f));
    wm.ball->setLastTimeSeen(wm.gameTime);
    settledCycle(body, [&] { body.agent.seeBall->SeeAll(); });
    EXPECT_FLOAT_EQ(body.target("he2"), 0);
    // The pan gets no target in the cycle that levels the head; the sweep begins afterwards, at
    // its 120 end.
    EXPECT_TRUE(std::isnan(body.target("he1")));
    const HeadPath path = scan(
        body, 300, [&] { body.agent.seeBall->SeeAll(); }, true);
    EXPECT_TRUE(path.tilts.empty());
    ASSERT_GE(path.pans.size(), 2u);
    EXPECT_FLOAT_EQ(path.pans[0], 120);
}

TEST(SeeBall, ATiltThatCannotBeReachedHoldsTheScanAtTheEndOfItsSweep) {
    SkillBody body;
    SeeBall& seeBall = *body.agent.seeBall;
    body.cyclesUntil(
        [&] {
            seeBall.SeeAll();
            // Both conditions are needed: the state alone does not show that the measured pan has
            // come to the -120 end, where the head is told to look down.
            return SeeBall::aroundState == 2 && body.agent.WM->getHeadJoint(1)->getAngle() == -120;
        },
        400);
    for (int n = 0; n < 50; ++n) {
        // The measured tilt is put back before each cycle, so the -45 target is never reached and
        // the scan must keep asking for it without moving on.
        body.agent.WM->getHeadJoint(2)->setAngle(0);  // held level
        settledCycle(body, [&] { seeBall.SeeAll(); });
        EXPECT_EQ(SeeBall::aroundState, 2);
        EXPECT_FLOAT_EQ(body.target("he2"), -45);
    }
    EXPECT_EQ(seeBall.lookDown, 0);
}

TEST(SeeBall, SlowScanAlternatesItsOuterPanBetweenEightyAndHundredTwentyDegrees) {
    SkillBody body;
    SeeBall& seeBall = *body.agent.seeBall;
    // Every joint starts at 10 degrees, away from the first pan target of 0 and the first tilt
    // target of -40, so both are driven and recorded.
    body.senseAll(10);
    const HeadPath path = scan(
        body, 3000, [&] { seeBall.lookForBall(); }, true);
    ASSERT_GE(path.pans.size(), 9u);
    // The pattern repeats after six targets, a narrow round (0, -80, 80) and a wide one (0, -120,
    // 120); nine entries also show the return to the narrow round.
    EXPECT_EQ(std::vector<float>(path.pans.begin(), path.pans.begin() + 9),
              (std::vector<float>{0, -80, 80, 0, -120, 120, 0, -80, 80}));
    EXPECT_EQ(std::vector<float>(path.tilts.begin(), path.tilts.begin() + 4),
              (std::vector<float>{-40, 0, -40, 0}));
}

}  // namespace
