#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

#include "BasicAction/Kick.h"
#include "BasicAction/LegHold.h"
#include "BasicAction/Reset.h"
#include "BasicAction/SeeBall.h"
#include "Support/SettledCycle.h"
#include "Support/SkillBody.h"
#include "WorldModel/Joint.h"
#include "WorldModel/WorldModel.h"

namespace {

// Runs the kick executor until it reports done (or maxCycles), collecting each stage it passes
// through once, in order, and how often it reported done.
struct StageRun {
    std::vector<int> stages;
    int cycles = 0;
    int doneReports = 0;
};

template <typename Step, typename Stage>
StageRun runKick(SkillBody& body, Step step, Stage stage, int maxCycles) {
    StageRun run;
    run.stages.push_back(stage());
    for (int n = 0; n < maxCycles && run.doneReports == 0; ++n) {
        settledCycle(body, [&] { run.doneReports += step() ? 1 : 0; });
        ++run.cycles;
        if (stage() != run.stages.back())
            run.stages.push_back(stage());
    }
    return run;
}

// Starts the second kick with the profile as it stands and runs it to its weight shift (stage 4);
// pose gets the support leg's one-leg pose, which the kick holds from there on.
void runSecondKickToWeightShift(SkillBody& body, InverseKinematic::LegAngles& pose) {
    Kick& kick = *body.agent.kick;
    kick.unstable1(true);
    ASSERT_GT(settledCyclesUntil(
                  body,
                  [&] {
                      kick.unstable1();
                      return kick.unStableState1 == 4;
                  },
                  3000),
              0);
    ASSERT_TRUE(InverseKinematic().legSolver(Vector(110, kick.profile.secondShiftSide, -35),
                                             Vector(125, 0, 0), pose, false, {}));
}

TEST(Kick, StandardKickRunsItsStagePathAndReportsDoneOnceWithNothingDrivenThen) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    body.senseAll(20);
    kick.unstable(true);
    const StageRun run = runKick(
        body, [&] { return kick.unstable(); }, [&] { return kick.stableState; }, 3000);
    EXPECT_EQ(run.stages, (std::vector<int>{0, 100, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 19, 17, 0}));
    EXPECT_EQ(run.doneReports, 1);
    EXPECT_GE(run.cycles, 12);
    // The last cycle only sets the stance command: nothing moves, the swing's pose stays.
    EXPECT_TRUE(body.driven().empty());
    EXPECT_EQ(body.agent.reset->type, AT_RESET);

    // Done is reported in the ending cycle only: the next call starts a new kick.
    bool again = true;
    settledCycle(body, [&] { again = kick.unstable(); });
    EXPECT_FALSE(again);
    EXPECT_EQ(kick.stableState, 100);
}

// The left kick is the right kick mirrored: every joint target of the one is the other's on the
// mirrored joint, with the rolls (leg joints 2 and 6) negated, in every cycle.
TEST(Kick, LeftFootKickMirrorsTheRightFootKickInEveryCycle) {
    // One body at a time: the skills reach the body through the class-wide agent pointer.
    struct Cycle {
        std::vector<SkillBody::Driven> driven;
        int stage;     // the stage the cycle ran
        float torsoY;  // mm
        bool done;
    };
    const auto kickWith = [](bool rightFoot) {
        SkillBody body;
        Kick& kick = *body.agent.kick;
        kick.unstable(rightFoot);
        std::vector<Cycle> cycles;
        for (int n = 0; n < 3000; ++n) {
            bool done = false;
            const int stage = kick.stableState;
            settledCycle(body, [&] { done = kick.unstable(); });
            cycles.push_back({body.driven(), stage, kick.torso.y, done});
            if (done)
                break;
        }
        return cycles;
    };
    const std::vector<Cycle> right = kickWith(true);
    const std::vector<Cycle> left = kickWith(false);
    ASSERT_EQ(right.size(), left.size());
    ASSERT_TRUE(right.back().done);

    const auto targetOn = [](const Cycle& c, const std::string& name) {
        for (const auto& d : c.driven)
            if (name == d.name)
                return d.target;
        return std::numeric_limits<float>::quiet_NaN();
    };
    for (std::size_t n = 0; n < right.size(); ++n) {
        ASSERT_EQ(right[n].driven.size(), left[n].driven.size()) << "cycle " << n;
        for (const auto& d : right[n].driven) {
            const std::string name = d.name;
            std::string mirror = name;
            mirror[0] = name[0] == 'l' ? 'r' : 'l';
            const bool roll = name[1] == 'l' && (name[3] == '2' || name[3] == '6');
            EXPECT_NEAR(targetOn(left[n], mirror), roll ? -d.target : d.target, 1e-3)
                << name << " in stage " << right[n].stage;
        }
        // The lateral torso values mirror: +35 in stage 1 and -40 in stage 5 for the left foot.
        if (left[n].stage == 1) {
            EXPECT_FLOAT_EQ(left[n].torsoY, 35);
        }
        if (left[n].stage == 5) {
            EXPECT_FLOAT_EQ(left[n].torsoY, -40);
        }
    }
}

// The kicking leg comes from the ball's bearing (ball on the left: left foot); straight ahead, or
// no bearing at all, keeps the previous leg. The head tilts down for a ball nearer than 1 m.
TEST(Kick, FootChoiceFollowsTheBallsBearingAndTheHeadTiltsForANearBall) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        double heading;  // degrees
        double bearing;  // degrees, counter-clockwise from the heading
        float distance;  // m
        bool previous;   // the kicking leg before the choice
        bool chosen;     // true right
        bool headDown;
    };
    const Case cases[] = {
        {0, 30, 0.5f, true, false, true},     {0, -30, 0.5f, false, true, true},
        {90, 45, 2.0f, true, false, false},   {90, -100, 3.0f, false, true, false},
        {-120, 10, 0.99f, true, false, true}, {0, -5, 1.0f, false, true, false},
        {0, 0, 0.3f, false, false, true},     {0, 0, 0.3f, true, true, true},
        {0, 0, nan, false, false, false},  // a ball position that is not a number
    };
    for (const Case& c : cases) {
        SkillBody body;
        const Vector me(-3.0f, 2.0f, 0.45f);
        body.place(me, c.heading);
        const double direction = (c.heading + c.bearing) * std::numbers::pi / 180.0;
        body.agent.WM->ball->setGlobalPosition(
            Vector(me.x + c.distance * static_cast<float>(std::cos(direction)),
                   me.y + c.distance * static_cast<float>(std::sin(direction)), 0.04f));
        Kick& kick = *body.agent.kick;
        kick.side = c.previous;
        bool chosen = !c.chosen;
        body.cycle([&] { chosen = kick.detectFoot(); });
        const std::string label =
            "bearing " + std::to_string(c.bearing) + " at " + std::to_string(c.distance);
        EXPECT_EQ(chosen, c.chosen) << label;
        EXPECT_EQ(kick.side, c.chosen) << label;
        EXPECT_EQ(body.target("he2") == -45, c.headDown) << label;
    }
    // After resetVars the previous leg is the right one.
    SkillBody body;
    body.agent.kick->side = false;
    body.agent.kick->resetVars();
    body.agent.WM->ball->setGlobalPosition(Vector(2, 0, 0.04f));
    EXPECT_TRUE(body.agent.kick->detectFoot());
}

// The foot comes from a vision cycle that shows the ball with the head looking down at it, not
// from an older belief; without one for a second, from the belief.
TEST(Kick, FootComesFromAFreshSightingWithTheHeadDown) {
    SkillBody body;
    const Vector me(-3.0f, 0.0f, 0.45f);
    body.place(me, 0);
    Kick& kick = *body.agent.kick;
    WorldModel& wm = *body.agent.WM;
    const auto ballAt = [&](float sideways, float seenAgo) {
        wm.ball->setGlobalPosition(Vector(me.x + 0.15f, me.y + sideways, 0.04f));
        wm.ball->setLastTimeSeen(wm.gameTime - seenAgo);
    };

    // Believed on the left, seen a second ago: the head goes down, nothing is chosen.
    ballAt(0.05f, 1.0f);
    bool chosen = true;
    settledCycle(body, [&] { chosen = kick.footFromSighting(); });
    EXPECT_FALSE(chosen);
    EXPECT_EQ(body.target("he2"), -45);
    // Seen on the right in this cycle, the head down: the right foot.
    ballAt(-0.05f, 0);
    settledCycle(body, [&] { chosen = kick.footFromSighting(); });
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(kick.side);

    // Seen in this cycle but with the head still level: not fresh enough.
    body.senseAll(0);
    ballAt(0.05f, 0);
    settledCycle(body, [&] { chosen = kick.footFromSighting(); });
    EXPECT_FALSE(chosen);

    // Never seen with the head down: after a second, from the belief.
    const int cycles = body.cyclesUntil(
        [&] {
            ballAt(0.05f, 1.0f);
            return kick.footFromSighting();
        },
        100);
    EXPECT_EQ(cycles, 49);  // the level cycle above was the first of the fifty
    EXPECT_FALSE(kick.side);
}

// Runs the standard kick (right foot) until it enters the stage.
void kickUntil(SkillBody& body, int stage) {
    Kick& kick = *body.agent.kick;
    for (int n = 0; n < 3000 && kick.stableState != stage; ++n)
        settledCycle(body, [&] { kick.unstable(); });
    ASSERT_EQ(kick.stableState, stage);
}

// On one leg the support leg holds the pose it took standing on it, and its ankle turns the sole
// back flat under a torso leaning off the tilt it had on both feet: less pitch under a torso
// leaning back, more roll under one leaning left. In the swing its hip swings the torso back to
// the swing's angle, leaned forward by the swing's lean, while the kicking knee stays folded until
// the kicking hip has passed the release angle; past the swing's end angle the foot is set down.
TEST(Kick, SupportLegHoldsItsOneLegPoseThroughTheSwingWithTheSoleTurnedFlat) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    kick.profile.pitchBalance = 1.0f;
    kick.profile.rollBalance = 0.5f;
    kick.profile.swingLean = 2.0f;
    kick.unstable(true);
    kickUntil(body, 9);
    const InverseKinematic::LegAngles held = kick.supportPose;
    EXPECT_FLOAT_EQ(static_cast<float>(held[3]), kick.profile.preSwingHip);

    // Leaning back by 5 degrees and to the left by 3.
    Matrix<4, 4> tilt;
    tilt.identityMatrix();
    tilt.rotateX(-3.0f);
    tilt.rotateY(-5.0f);
    body.agent.WM->mySelf->setGyroRotation(tilt);
    const float back = std::asin(static_cast<float>(tilt.get(0, 2))) * 180.0f / std::numbers::pi_v<float>;
    const float left = std::asin(static_cast<float>(tilt.get(1, 2))) * 180.0f / std::numbers::pi_v<float>;
    ASSERT_LT(back, -4.9f);
    ASSERT_GT(left, 2.9f);
    body.senseAll(-100);  // far from every target, so that every joint is driven
    body.cycle([&] { kick.unstable(); });
    EXPECT_NEAR(body.target("lle3"), kick.profile.swingSupportHip + 2.0, 1e-3);
    EXPECT_NEAR(body.target("lle4"), held[4], 1e-3);
    EXPECT_NEAR(body.target("lle5"), held[5] + 1.0 * (back - 2.0), 1e-3);
    EXPECT_NEAR(body.target("lle6"), held[6] + 0.5 * left, 1e-3);
    EXPECT_FLOAT_EQ(body.target("rle4"), -132);
    EXPECT_FLOAT_EQ(body.target("rle3"), kick.profile.swingHip);
    ASSERT_EQ(kick.stableState, 9);

    body.senseAll(kick.profile.kneeRelease);
    body.cycle([&] { kick.unstable(); });
    EXPECT_FLOAT_EQ(body.target("rle4"), kick.profile.swingKnee);
    ASSERT_EQ(kick.stableState, 9);
    body.senseAll(kick.profile.swingEnd);
    body.cycle([&] { kick.unstable(); });
    EXPECT_EQ(kick.stableState, 18);
}

// The wind-up's hip goes first and its ankle after it; a quick wind-up (the kick-off's) moves the
// ankle from the first cycle with the hip. A later kick asked for without it winds up as before.
TEST(Kick, AQuickWindUpMovesTheAnkleWithTheHip) {
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick" : "plain");
        SkillBody body;
        Kick& kick = *body.agent.kick;
        kick.unstable(true, true);
        kick.unstable(true, quick);
        kickUntil(body, 7);
        body.sense("rle3", 20);  // the hip far from its wind-up
        body.sense("rle5", 50);
        settledCycle(body, [&] { kick.unstable(); });
        EXPECT_FLOAT_EQ(body.target("rle3"), -25);
        if (quick)
            EXPECT_FLOAT_EQ(body.target("rle5"), kick.profile.windUpAnkle);
        else
            EXPECT_TRUE(std::isnan(body.target("rle5")));
        EXPECT_EQ(kick.stableState, 7);

        body.sense("rle3", -25);  // the hip there, the ankle not yet: it goes on, or begins
        body.sense("rle5", 50);
        settledCycle(body, [&] { kick.unstable(); });
        EXPECT_FLOAT_EQ(body.target("rle5"), kick.profile.windUpAnkle);
        body.sense("rle5", kick.profile.windUpAnkle);
        settledCycle(body, [&] { kick.unstable(); });
        EXPECT_EQ(kick.stableState, 8);
    }
}

// A support joint left a few degrees off the angle it has been asked for again and again (a hip
// yaw-pitch held at 0 through the stances before the kick) is one the controller no longer drives:
// the kick takes it as arrived and goes on instead of waiting for it.
TEST(Kick, SupportJointTheControllerNoLongerDrivesDoesNotHoldTheKick) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    kick.unstable(true);
    kickUntil(body, 4);
    for (int n = 0; n < 250; ++n)
        body.agent.setLeg(1, false, 0, 10, 0);
    body.sense("lle1", -5);
    const int cycles = settledCyclesUntil(
        body,
        [&] {
            kick.unstable();
            return kick.stableState != 4;
        },
        200);
    EXPECT_GT(cycles, 0);
    EXPECT_EQ(kick.stableState, 5);
}

// Robot type 2 kicks with the second kick: it leans 5 mm further forward and holds its solved leg
// pose before the support hip turns in; every other type kicks with the standard kick.
TEST(Kick, RobotTypeChoosesTheKickItsTorsoLeanAndTheSolvedHoldBeforeTheHipTurn) {
    // Which kick the type-independent request runs: the standard kick leaves stage 0 at once.
    for (const int robotType : {0, 1, 2, 3, 4}) {
        SkillBody body(robotType);
        Kick& kick = *body.agent.kick;
        kick.execute(true);
        EXPECT_EQ(kick.type, AT_KICK);
        bool done = true;
        body.cycle([&] { done = kick.execute(CLOSE_X, CLOSE_Y); });
        EXPECT_FALSE(done);
        EXPECT_EQ(kick.stableState, robotType == 2 ? 0 : 100) << "type " << robotType;
        EXPECT_FALSE(body.driven().empty() && robotType == 2) << "the second kick drives its first keyframe";
    }

    // The stage-3 lean and the stage-6 hold, by robot type, on the second kick itself. For type 2
    // stage 6 solves stage 3's keyframe again, which takes the wound-up knee back first; the left
    // hip pitch waits for it.
    for (const int robotType : {0, 2}) {
        SkillBody body(robotType);
        Kick& kick = *body.agent.kick;
        kick.unstable1(true);
        std::vector<SkillBody::Driven> stage6;
        float torsoX = 0;
        for (int n = 0; n < 3000 && kick.unStableState1 < 7; ++n) {
            const int before = kick.unStableState1;
            settledCycle(body, [&] { kick.unstable1(); });
            if (before == 3)
                torsoX = kick.torso.x;
            if (before == 6 && stage6.empty())
                stage6 = body.driven();
        }
        EXPECT_EQ(kick.unStableState1, 7);
        EXPECT_FLOAT_EQ(torsoX, robotType == 2 ? 115 : 110);
        ASSERT_FALSE(stage6.empty());
        if (robotType == 2) {
            InverseKinematic::LegAngles leaning{};
            ASSERT_TRUE(InverseKinematic().legSolver(Vector(115, kick.profile.secondShiftSide, -35),
                                                     Vector(0, 0, 20), leaning, true, {}));
            // The wound-up knee and ankle, the only joints of the pose not in place.
            ASSERT_EQ(stage6.size(), 2u);
            EXPECT_STREQ(stage6[0].name, "rle4");
            EXPECT_NEAR(stage6[0].target, leaning[4], 1e-4);
            EXPECT_STREQ(stage6[1].name, "rle5");
            EXPECT_NEAR(stage6[1].target, leaning[5], 1e-4);
        } else {
            EXPECT_STREQ(stage6.front().name, "lle3");
            EXPECT_FLOAT_EQ(stage6.front().target, kick.profile.secondPreSwingHip);
            EXPECT_EQ(stage6.size(), 1u);
        }
    }
}

// The second kick sets its foot down beside the support foot and brings the torso back between the
// feet, then rests and reports done there, in every later call too, without driving anything,
// until resetVars starts it again from its first swing keyframe.
TEST(Kick, SecondKickReportsDoneFromItsRestingStageWithoutKickingAgain) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    kick.unstable1(true);
    const StageRun run = runKick(
        body, [&] { return kick.unstable1(); }, [&] { return kick.unStableState1; }, 3000);
    EXPECT_EQ(run.stages, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 81, 82, 80}));
    EXPECT_EQ(run.doneReports, 1);
    for (int n = 0; n < 5; ++n) {
        bool done = false;
        settledCycle(body, [&] { done = kick.unstable1(); });
        EXPECT_TRUE(done);
        EXPECT_TRUE(body.driven().empty());
    }
    kick.resetVars();
    EXPECT_EQ(kick.unStableState1, 0);
    EXPECT_EQ(kick.l, 0);  // the next swing starts from its first keyframe
    bool done = true;
    settledCycle(body, [&] { done = kick.unstable1(); });
    EXPECT_FALSE(done);
    EXPECT_FALSE(body.driven().empty());
}

// The second kick first settles exactly in the plain stance (every leg and arm joint, with no
// tolerance), whatever the skill before it left, and takes its first keyframe only then.
TEST(Kick, SecondKickSettlesInThePlainStanceBeforeItsFirstKeyframe) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    body.senseAll(10);
    kick.unstable1(true);
    InverseKinematic::LegAngles stance{};
    InverseKinematic().legSolver(Vector(50, 0, -60), Vector(0, 0, 0), stance);
    settledCycle(body, [&] { kick.unstable1(); });
    for (const char* leg : {"lle", "rle"}) {
        for (int j = 1; j <= 6; ++j) {
            const std::string joint = leg + std::to_string(j);
            EXPECT_NEAR(body.target(joint.c_str()), j == 1 || j == 6 ? 0.0 : stance[j], 1e-3) << joint;
        }
    }
    EXPECT_FLOAT_EQ(body.target("lae2"), 0);  // the arms' roll too, which the stance leaves alone
    EXPECT_FLOAT_EQ(body.target("rae1"), -90);
    const int settled = settledCyclesUntil(
        body,
        [&] {
            kick.unstable1();
            return kick.torso.x == 40;
        },
        100);
    EXPECT_EQ(settled, 25);  // the first settling cycle ran above
    EXPECT_EQ(kick.unStableState1, 0);
    EXPECT_FLOAT_EQ(kick.torso.y, -42);
}

// A stance held for seconds with a joint left a few degrees off (here the left hip pitch) has asked
// for the same targets so often that the joint's controller stops it there. The second kick's
// settle asks for those very targets, and must still drive the joint into the stance.
TEST(Kick, SecondKickSettlesAJointThatALongHeldStanceLeftAFewDegreesOff) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    InverseKinematic::LegAngles stance{};
    InverseKinematic().legSolver(Vector(50, 0, -60), Vector(0, 0, 0), stance);
    Joint& hip = *body.agent.WM->getLegJoint(3, false);
    const auto off = static_cast<float>(stance[3]) + 4;  // beyond the stance's tolerance
    for (int n = 0; n < 300; ++n) {
        hip.setAngle(off);
        settledCycle(body, [&] { body.agent.reset->execute(0, 10, 5)->init(); });
    }
    hip.setAngle(off);
    settledCycle(body, [&] { body.agent.reset->execute(0, 10, 5)->init(); });
    ASSERT_TRUE(std::isnan(body.target("lle3"))) << "the held stance no longer drives the joint";

    kick.resetVars();
    kick.unstable1(true);
    hip.setAngle(off);
    settledCycle(body, [&] { kick.unstable1(); });
    EXPECT_NEAR(body.target("lle3"), stance[3], 1e-3);
}

// On one leg the head must not swing: the second kick holds it straight ahead and tilted down at
// the ball, over a head scan run before it in the same cycle (as the decision runs them), until it
// rests; at rest it leaves the head to the scan.
TEST(Kick, SecondKickHoldsTheHeadDownOverTheHeadScanUntilItRests) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    SeeBall& scan = *body.agent.seeBall;
    SeeBall::aroundState = 1;  // sweeping to the left end
    body.senseAll(30);
    kick.unstable1(true);
    body.cycle([&] {
        scan.SeeAll();
        kick.unstable1();
    });
    EXPECT_FLOAT_EQ(body.target("he1"), 0);
    EXPECT_FLOAT_EQ(body.target("he2"), -45);
    int cycles = 0;
    while (kick.unStableState1 != 80 && cycles++ < 3000) {
        settledCycle(body, [&] {
            scan.SeeAll();
            kick.unstable1();
        });
        ASSERT_TRUE(std::isnan(body.target("he1"))) << "the head pans in stage " << kick.unStableState1;
    }
    ASSERT_EQ(kick.unStableState1, 80);
    settledCycle(body, [&] {
        scan.SeeAll();
        kick.unstable1();
    });
    EXPECT_FLOAT_EQ(body.target("he1"), 120);
}

// From the weight shift on the second kick holds the support leg in its one-leg pose, leaned
// forward over the foot at the ankle, with the ankle rolling the sole flat under a torso that leans
// sideways off the tilt it had on both feet; before the swing the support hip alone turns in.
TEST(Kick, SecondKickHoldsTheSupportLegInItsOneLegPoseLeanedOverTheFoot) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    KickProfile& p = kick.profile;
    p.secondHoldLean = 6;
    p.secondRollBalance = 0.5f;
    p.secondPitchBalance = 0;
    InverseKinematic::LegAngles pose{};
    ASSERT_NO_FATAL_FAILURE(runSecondKickToWeightShift(body, pose));

    Matrix<4, 4> tilt;
    tilt.identityMatrix();
    tilt.rotateX(-4.0f);  // leaning to the left
    body.agent.WM->mySelf->setGyroRotation(tilt);
    const float left = std::asin(static_cast<float>(tilt.get(1, 2))) * 180.0f / std::numbers::pi_v<float>;
    ASSERT_GT(left, 3.9f);
    for (const int stage : {4, 6}) {
        kick.unStableState1 = stage;
        body.senseAll(-100);  // far from every target, so that every joint is driven
        body.cycle([&] { kick.unstable1(); });
        const std::string in = " in stage " + std::to_string(stage);
        EXPECT_NEAR(body.target("lle1"), pose[1], 1e-3) << in;
        EXPECT_NEAR(body.target("lle2"), pose[2], 1e-3) << in;
        EXPECT_NEAR(body.target("lle3"), stage == 6 ? p.secondPreSwingHip : pose[3], 1e-3) << in;
        EXPECT_NEAR(body.target("lle4"), pose[4], 1e-3) << in;
        EXPECT_NEAR(body.target("lle5"), pose[5] + 6.0, 1e-3) << in;
        EXPECT_NEAR(body.target("lle6"), pose[6] + 0.5 * left, 1e-3) << in;
        if (stage == 4) {
            EXPECT_FLOAT_EQ(body.target("rle4"), -130) << "the kicking knee winds up meanwhile";
        }
    }
}

// The gyroscope may take a robot that stands upright for one tilted (here 3 degrees forward, as
// after a move it did not see). The balance leans against the torso as it stood on both feet, so
// that this error falls out however the robot turns afterwards: turned 20 degrees to its left and
// leaning 4 degrees to its left, it sees just that lean, none of the error.
TEST(Kick, SecondKickBalancesAgainstHowTheTorsoStoodNotTheGyroscopesUpright) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    KickProfile& p = kick.profile;
    p.secondHoldLean = 6;
    p.secondRollBalance = 0.5f;
    p.secondPitchBalance = 0.5f;
    Matrix<4, 4> believed;
    believed.identityMatrix();
    believed.rotateY(3.0f);
    body.agent.WM->mySelf->setGyroRotation(believed);
    InverseKinematic::LegAngles pose{};
    ASSERT_NO_FATAL_FAILURE(runSecondKickToWeightShift(body, pose));

    Matrix<4, 4> turnedAndLeaning;  // in the torso's own frame, as the gyroscope turns it
    turnedAndLeaning.identityMatrix();
    turnedAndLeaning.rotateX(-4.0f);
    turnedAndLeaning.rotateZ(20.0f);
    body.agent.WM->mySelf->setGyroRotation(believed * turnedAndLeaning);
    body.senseAll(-100);  // far from every target, so that every joint is driven
    body.cycle([&] { kick.unstable1(); });
    EXPECT_NEAR(body.target("lle5"), pose[5] + 6.0 + 0.5 * (0.0 - 6.0), 1e-3);
    EXPECT_NEAR(body.target("lle6"), pose[6] + 0.5 * 4.0, 1e-3);
}

// From its tenth cycle on the swing asks for kicking ankles the leg cannot reach: the kicking leg
// keeps the angles of the cycle's first (reachable) keyframe, with the knee straightened, while the
// support leg, still reachable, takes its new solution. The swing is through after its set number
// of cycles, whether its joints have arrived or not.
TEST(Kick, SecondKicksUnreachableSwingKeyframesKeepTheReachableOnesAngles) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    kick.profile.secondSwingCycles = 16;
    const float swingHip = kick.profile.secondSwingHip;
    kick.unstable1(true);
    ASSERT_GT(body.cyclesUntil(
                  [&] {
                      kick.unstable1();
                      return kick.unStableState1 == 7;
                  },
                  3000),
              0);

    InverseKinematic::LegAngles reachable{};
    ASSERT_TRUE(InverseKinematic().legSolver(Vector(-35, 45, -20), Vector(100, 0, 40), reachable, true, {}));
    for (int swingCycle = 1; swingCycle <= 14; ++swingCycle) {
        body.senseAll(-100);  // far from every target, so every joint is driven
        body.cycle([&] { kick.unstable1(); });
        ASSERT_EQ(kick.l, swingCycle);
        EXPECT_NEAR(body.target("rle3"), reachable[3], 1e-4) << "swing cycle " << swingCycle;
        EXPECT_FLOAT_EQ(body.target("rle4"), swingCycle >= 10  ? 0.0f
                                             : swingCycle >= 7 ? -15.0f
                                                               : static_cast<float>(reachable[4]))
            << "swing cycle " << swingCycle;
        if (swingCycle >= 4) {
            EXPECT_EQ(body.target("lle3") == swingHip, swingCycle < 10) << "swing cycle " << swingCycle;
        }
    }
    const int swingEnd = body.cyclesUntil(
        [&] {
            body.senseAll(-100);
            kick.unstable1();
            return kick.unStableState1 != 7;
        },
        10);
    EXPECT_EQ(swingEnd, 2);
    EXPECT_EQ(kick.l, 16);
    EXPECT_EQ(kick.unStableState1, 81);
}

// Through the swing the support ankle rolls the sole flat under a torso that leans sideways off how
// it stood, as it does on one leg before the swing; upright, it takes the solved roll.
TEST(Kick, SecondKicksSwingRollsTheSupportSoleFlatUnderASidewaysLean) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    kick.profile.secondRollBalance = 0.5f;
    kick.unstable1(true);
    ASSERT_GT(body.cyclesUntil(
                  [&] {
                      kick.unstable1();
                      return kick.unStableState1 == 7;
                  },
                  3000),
              0);
    InverseKinematic::LegAngles support{};
    ASSERT_TRUE(InverseKinematic().legSolver(Vector(-35, 45, -20), Vector(-20, 0, 10), support, false, {}));

    body.senseAll(-100);  // far from every target, so every joint is driven
    body.cycle([&] { kick.unstable1(); });
    EXPECT_NEAR(body.target("lle6"), support[6], 1e-3);

    Matrix<4, 4> tilt;
    tilt.identityMatrix();
    tilt.rotateX(-4.0f);  // leaning to the left
    body.agent.WM->mySelf->setGyroRotation(tilt);
    const float left = std::asin(static_cast<float>(tilt.get(1, 2))) * 180.0f / std::numbers::pi_v<float>;
    for (int swingCycle = 2; swingCycle <= 14; ++swingCycle) {
        body.senseAll(-100);
        body.cycle([&] { kick.unstable1(); });
        ASSERT_EQ(kick.l, swingCycle);
        EXPECT_NEAR(body.target("lle6"), support[6] + 0.5 * left, 1e-3) << "swing cycle " << swingCycle;
    }
}

// A leg whose pose has no solution, started from its sensed angles, is driven nowhere.
TEST(Kick, AnUnsolvablePoseStartedFromTheSensedAnglesHoldsTheLeg) {
    SkillBody body;
    body.senseAll(12);
    body.cycle([&] {
        for (const bool side : {false, true}) {
            InverseKinematic::LegAngles theta = sensedLegAngles(body.agent, side);
            EXPECT_FALSE(body.agent.solveIkLeg1(Vector(0, 0, 0), Vector(0, 0, -200), theta, side, 0, 0, 0));
            for (int j = 1; j <= 6; ++j) {
                EXPECT_FLOAT_EQ(static_cast<float>(theta[j]), 12);
                EXPECT_TRUE(body.agent.setLeg(j, side, static_cast<float>(theta[j]), 100, 3));
            }
        }
    });
    EXPECT_TRUE(body.driven().empty());
}

TEST(Kick, SideStepRestsInItsLastStageAndSideKickReportsDoneOnItsSecondKeyframe) {
    SkillBody body;
    Kick& kick = *body.agent.kick;
    kick.side = true;
    const StageRun step = runKick(
        body, [&] { return kick.gotoside(); }, [&] { return kick.gtside; }, 3000);
    EXPECT_EQ(step.doneReports, 0);
    EXPECT_EQ(step.stages, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

    SkillBody other;
    Kick& sideKick = *other.agent.kick;
    const StageRun run = runKick(
        other, [&] { return sideKick.sideKick(); }, [&] { return sideKick.sideState; }, 3000);
    EXPECT_EQ(run.stages, (std::vector<int>{0, 1}));
    EXPECT_EQ(run.doneReports, 1);
}

}  // namespace
