#include <gtest/gtest.h>

#include <cmath>

#include "AdvancedAction/GoToGoal.h"
#include "AdvancedAction/GoToKick.h"
#include "AdvancedAction/GoToPoint.h"
#include "BasicAction/Kick.h"
#include "BasicAction/Reset.h"
#include "BasicAction/Walk.h"
#include "Decision/Actions.h"
#include "Support/SettledCycle.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr float kStandHeight = 0.45f;  // m, the height localisation gives the agent
constexpr float kBallHeight = 0.042f;  // m, a ball resting on the ground
constexpr float kNow = 10.0f;          // s of game time

Vector at(float x, float y) { return Vector(x, y, kStandHeight); }

void putBall(SkillBody& body, float x, float y, float seenSecondsAgo = 0) {
    body.agent.WM->gameTime = kNow;
    body.agent.WM->ball->setGlobalPosition(Vector(x, y, kBallHeight));
    body.agent.WM->ball->setLastTimeSeen(kNow - seenSecondsAgo);
}

// The agent at the origin with the given heading, the ball just seen at (x, y), the approach fresh
// and in its creep.
void startCreep(SkillBody& body, double heading, float ballX, float ballY) {
    body.place(at(0, 0), heading);
    putBall(body, ballX, ballY);
    body.agent.goToKick->resetVars();
    GoToKick::GTKstate = 30;
}

// The sighting before the kick, from the agent at the origin with the given heading, the ball kept
// just seen at (x, y) each cycle, until the approach leaves it; the cycles it took (0: not within 60).
int sightBeforeTheKick(SkillBody& body, double heading, float ballX, float ballY) {
    body.place(at(0, 0), heading);
    body.agent.goToKick->resetVars();
    GoToKick::GTKstate = 3;
    return settledCyclesUntil(
        body,
        [&] {
            putBall(body, ballX, ballY);
            body.agent.goToKick->execute(Vector(15, 0, 0));
            return GoToKick::GTKstate != 3;
        },
        60);
}

TEST(GoToKickCreep, EndsWhenTheCosineOfTheBearingTimesTheGroundDistanceIsSmall) {
    struct Row {
        double bearing;  // degrees
        double d;        // m
        bool done;
    };
    // The ball's distance along the heading: d times the cosine of the bearing in degrees.
    const Row
        rows[] =
            {
                {0, 0.19, true},         {0, 0.20, false}, {60, 0.37, true}, {-60, 0.39, false},
                {90, 5.0, true},         {-90, 5.0, true}, {3, 0.19, true},  {3, 0.5, false},
                {1.5707963, 5.0, false},  // not the radian value's cosine: 1.57 degrees off, 5 m ahead
                {1.1, 1.07, false},       // a ball a metre ahead is crept up to
            };
    for (const Row& r : rows)
        EXPECT_EQ(GoToKick::creepDone(r.bearing, r.d), r.done) << r.bearing << " deg, " << r.d << " m";
}

TEST(GoToKick, GetsBehindTheBallBesideItsLineToTheTargetOnTheSideItComesFrom) {
    struct Row {
        const char* what;
        Vector ball, target;
        bool left;
        Vector spot;
    };
    const Row rows[] = {
        {"target along +x, left: 6 cm towards +y", Vector(1, 2, 0.042f), Vector(15, 2, 0), true,
         Vector(1, 2.06f, 0.042f)},
        {"target along +x, right: 6 cm towards -y", Vector(1, 2, 0.042f), Vector(15, 2, 0), false,
         Vector(1, 1.94f, 0.042f)},
        {"target along -y, left: 6 cm towards +x", Vector(0, 0, 0.042f), Vector(0, -5, 0), true,
         Vector(0.06f, 0, 0.042f)},
        {"target along -x, +y, left", Vector(0, 0, 0), Vector(-3, 3, 0), true,
         Vector(-0.0424264f, -0.0424264f, 0)},
        {"the target on the ball: the ball", Vector(1, 1, 0), Vector(1, 1, 0), true, Vector(1, 1, 0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Vector spot = GoToKick::kickingSpot(r.ball, r.target, r.left);
        EXPECT_NEAR(spot.x, r.spot.x, 1e-6);
        EXPECT_NEAR(spot.y, r.spot.y, 1e-6);
        EXPECT_FLOAT_EQ(spot.z, r.spot.z);
    }
    // The side the robot stands on, seen from the ball towards the target; on the line, the left.
    const Vector ball(-5, 0, 0), target(15, 0, 0);
    EXPECT_TRUE(GoToKick::leftOfLine(ball, target, Vector(-5, 3, 0)));
    EXPECT_FALSE(GoToKick::leftOfLine(ball, target, Vector(-5, -3, 0)));
    EXPECT_TRUE(GoToKick::leftOfLine(ball, target, Vector(-8, 0, 0)));
    EXPECT_FALSE(GoToKick::leftOfLine(ball, Vector(-15, 0, 0), Vector(-5, 3, 0)));
}

TEST(GoToKick, ArrivesBehindTheBallOnlyWithinItsDistanceEvenAfterAFastWalk) {
    // The fast walk's arrival a metre short would turn around a spot 0.9 m off and leave the ball
    // beside the feet: the last metre is walked slowly; within 0.2 m the robot turns to face it.
    struct Row {
        const char* what;
        float x;  // the robot's place, facing +x, behind the spot at (1, 0.06)
        std::int32_t state;
    };
    const Row rows[] = {
        {"0.9 m short of the spot: slow walk", 0.1f, 4},
        {"0.15 m short of the spot: arrived", 0.85f, 3},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        body.place(at(r.x, 0.06f), 0);
        putBall(body, 1, 0);
        GoToPoint::b = true;
        body.agent.goToPoint->st = 0;
        GoToKick::GTKstate = 1;
        body.cycle([&] { EXPECT_FALSE(body.agent.goToKick->execute(Vector(15, 0, 0))); });
        EXPECT_EQ(body.agent.goToPoint->statezelvat, r.state);
    }
}

TEST(GoToKick, ApproachesBehindTheBallFacingTheTargetThenResetsTheStance) {
    SkillBody body;
    GoToKick& gtk = *body.agent.goToKick;
    const Vector target(15, 0, 0);
    // Behind the kicking spot beside the ball, facing the target: the approach has arrived and
    // turns around the spot.
    body.place(at(-0.15f, 0.06f), 0);
    putBall(body, 0, 0);
    ASSERT_GT(body.cyclesUntil(
                  [&] {
                      EXPECT_FALSE(gtk.execute(target));
                      return GoToKick::GTKstate == 2;
                  },
                  500),
              0);
    ASSERT_GT(body.cyclesUntil(
                  [&] {
                      EXPECT_FALSE(gtk.execute(target));
                      return GoToKick::GTKstate == 30;
                  },
                  2000),
              0);
}

TEST(GoToKick, CreepsTowardsTheTargetUntilTheBallIsWithinReachOnTheGround) {
    struct Row {
        const char* what;
        float ballX, ballY;  // the agent stands at the origin facing +x
        int state;
        bool walksOn = false;  // towards the target, the ball before the foot
    };
    const Row rows[] = {
        {"0.95 m ahead before the right foot: creep", 0.95f, -0.06f, 30, true},
        {"0.15 m ahead on the ground, before the right foot: kick", 0.15f, -0.06f, 3},
        {"0.5 m behind: approach it again", -0.5f, 0, 1},
        {"0.3 m off, 100 degrees to the left: approach it again", -0.052f, 0.295f, 1},
        {"1.1 m off, 60 degrees to the right: approach it again", 0.55f, -0.953f, 1},
        {"0.1 m ahead, 0.3 m to the left, beside the feet: approach it again", 0.1f, 0.3f, 1},
        {"0.3 m ahead, 0.15 m to the right, beside the feet: approach it again", 0.3f, -0.15f, 1},
        {"0.3 m ahead, 0.12 m to the right, before the right foot's edge: creep", 0.3f, -0.12f, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        startCreep(body, 0, r.ballX, r.ballY);
        body.agent.actions->endStepIsRequired = true;
        const Vector target(15, 2, 0);
        bool result = true;
        body.cycle([&] { result = body.agent.goToKick->execute(target); });
        EXPECT_FALSE(result);
        EXPECT_EQ(GoToKick::GTKstate, r.state);
        EXPECT_EQ(body.agent.walk->type == AT_OMNIWALK, r.walksOn);
        if (r.walksOn) {
            EXPECT_EQ(body.agent.walk->prePosition, target);
            EXPECT_FLOAT_EQ(body.agent.walk->prespeedOW, 0.2f);
            EXPECT_DOUBLE_EQ(body.agent.walk->Error, 5.0);
            EXPECT_FALSE(body.agent.actions->endStepIsRequired);
        }
    }
}

TEST(GoToKick, TheCreepSideStepsUntilTheBallLiesBeforeTheFootOnItsSide) {
    // The agent stands at the origin facing +x; the right foot's ball lies 0.06 m to the right.
    struct Row {
        const char* what;
        float ballX, ballY;
        int sideStep;  // the sideways gait's direction (+1 left, -1 right), 0 none
        int state;
    };
    const Row rows[] = {
        {"before the right foot: kick", 0.15f, -0.06f, 0, 3},
        {"1 cm right of the middle: the right foot's, step left", 0.15f, -0.01f, 1, 30},
        {"2 cm left of the middle: the left foot's, step right", 0.15f, 0.02f, -1, 30},
        {"10 cm right: outside the right foot, step right", 0.15f, -0.10f, -1, 30},
        {"0.5 m ahead before the right foot: creep on", 0.5f, -0.06f, 0, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        startCreep(body, 0, r.ballX, r.ballY);
        body.cycle([&] { EXPECT_FALSE(body.agent.goToKick->execute(Vector(15, 0, 0))); });
        EXPECT_EQ(GoToKick::GTKstate, r.state);
        const Walk& walk = *body.agent.walk;
        if (r.sideStep != 0) {
            EXPECT_TRUE(walk.type == AT_SIDEWALK_LEFT || walk.type == AT_SIDEWALK_RIGHT);
            EXPECT_EQ(walk.preSideGain > 0 ? 1 : -1, r.sideStep);
        } else if (r.state == 30) {
            EXPECT_EQ(walk.type, AT_OMNIWALK);
        }
    }

    // The fresh sighting before the kick finds the ball 2 cm from the middle on the right: no
    // kick, the creep brings it before the right foot first.
    SkillBody body;
    ASSERT_GT(sightBeforeTheKick(body, 0, 0.15f, -0.02f), 0);
    EXPECT_EQ(GoToKick::GTKstate, 30);
    EXPECT_TRUE(GoToKick::ad);
    EXPECT_TRUE(GoToKick::creepRightFoot);
    EXPECT_EQ(body.agent.kick->type, AT_NONE);
}

TEST(GoToKick, TheCreepTurnsOnTheSpotToFaceTheTargetWhenTheSideStepsHaveTurnedIt) {
    // The ball lies before the right foot in the torso's frame, whatever the heading.
    struct Row {
        const char* what;
        double heading;  // degrees, the target lies at 0
        bool turning;    // a turn already under way
        bool turns;
        int state;
    };
    const Row rows[] = {
        {"20 degrees off: turn", 20, false, true, 30},
        {"20 degrees off the other way: turn", -20, false, true, 30},
        {"10 degrees off: kick", 10, false, false, 3},
        {"10 degrees off with a turn under way: turn on to face it closely", 10, true, true, 30},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        const float h = static_cast<float>(r.heading / 57.29577951308232);
        startCreep(body, r.heading, 0.15f * std::cos(h) + 0.06f * std::sin(h),
                   0.15f * std::sin(h) - 0.06f * std::cos(h));
        GoToKick::creepTurning = r.turning;
        body.cycle([&] { EXPECT_FALSE(body.agent.goToKick->execute(Vector(15, 0, 0))); });
        EXPECT_EQ(GoToKick::GTKstate, r.state);
        EXPECT_EQ(body.agent.actions->getNowAction().actionType == AT_TURN, r.turns);
        EXPECT_EQ(GoToKick::creepTurning, r.turns);
    }

    // The fresh sighting before the kick finds the ball in its place but the target 20 degrees
    // off: no kick, back to the creep, which turns first.
    SkillBody body;
    const float h = static_cast<float>(20 / 57.29577951308232);
    ASSERT_GT(sightBeforeTheKick(body, 20, 0.15f * std::cos(h) + 0.06f * std::sin(h),
                                 0.15f * std::sin(h) - 0.06f * std::cos(h)),
              0);
    EXPECT_EQ(GoToKick::GTKstate, 30);
    EXPECT_TRUE(GoToKick::ad);
    EXPECT_EQ(body.agent.kick->type, AT_NONE);
}

TEST(GoToKick, AnApproachStartedOverWalksToTheBallInsteadOfArrivingAtOnce) {
    // After a first approach that walked fast and turned around the ball, the creep or the kick
    // lose the ball within a metre: the approach starts over with a turn to face the ball (which the
    // stand-in body never completes), not with the turn around it (which finds the target faced and
    // ends at once).
    struct Row {
        const char* what;
        int state;
        float ballX, ballY;
    };
    const Row rows[] = {
        {"creep, 0.15 m behind", 30, -0.15f, 0},
        {"creep, 1.1 m off to the left", 30, 0, 1.1f},
        {"kick, 1.1 m off to the left", 3, 0, 1.1f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        body.place(at(0, 0), 0);
        putBall(body, r.ballX, r.ballY);
        GoToPoint::b = true;
        body.agent.goToPoint->st = 1;
        GoToKick::GTKstate = r.state;
        for (int n = 0; n < 200; ++n) {
            body.cycle([&] { EXPECT_FALSE(body.agent.goToKick->execute(Vector(15, 0, 0))); });
            ASSERT_EQ(GoToKick::GTKstate, 1) << "cycle " << n;
        }
        EXPECT_EQ(body.agent.actions->NowAction.actionType, AT_TURN);
        EXPECT_EQ(body.agent.goToPoint->st, 0);
    }
}

TEST(GoToKick, KicksWithTheFootOfAFreshSightingOrStartsOverWhenTheBallIsGone) {
    SkillBody body;
    body.place(at(0, 0), 0);
    GoToKick& gtk = *body.agent.goToKick;
    const Vector target(15, 0, 0);

    // The belief from before the creep puts the ball ahead and to the left: the head looks down
    // at the feet first, in the stance, and nothing is chosen from the old sighting.
    putBall(body, 0.15f, 0.05f, 1.0f);
    GoToKick::GTKstate = 3;
    settledCycle(body, [&] { EXPECT_FALSE(gtk.execute(target)); });
    EXPECT_TRUE(GoToKick::ad);
    EXPECT_EQ(body.agent.kick->type, AT_NONE);
    EXPECT_EQ(body.target("he2"), -45);
    EXPECT_EQ(body.agent.reset->type, AT_RESET);

    // Seen with the head down, it lies ahead and to the right: the right foot kicks.
    putBall(body, 0.15f, -0.05f);
    settledCycle(body, [&] { EXPECT_FALSE(gtk.execute(target)); });
    ASSERT_EQ(GoToKick::GTKstate, 3);
    EXPECT_FALSE(GoToKick::ad);
    EXPECT_TRUE(GoToKick::side);
    EXPECT_EQ(body.agent.kick->type, AT_UNSTABLE_KICK);
    EXPECT_TRUE(body.agent.kick->side);

    // While the kick runs the foot is kept, even when the ball rolls to the other side.
    putBall(body, 0.15f, 0.05f);
    body.cycle([&] { EXPECT_FALSE(gtk.execute(target)); });
    EXPECT_TRUE(GoToKick::side);
    EXPECT_TRUE(body.agent.kick->side);

    // The cycle the kick is over: true, back to the approach, the foot to be chosen again.
    EXPECT_GT(settledCyclesUntil(
                  body, [&] { return gtk.execute(target); }, 3000),
              0);
    EXPECT_EQ(GoToKick::GTKstate, 1);
    EXPECT_TRUE(GoToKick::ad);

    // Once the kick runs, a ball more than 1 m off (the kicked ball) leaves it running.
    GoToKick::GTKstate = 3;
    ASSERT_GT(settledCyclesUntil(
                  body,
                  [&] {
                      putBall(body, 0.15f, -0.05f);
                      gtk.execute(target);
                      return !GoToKick::ad;
                  },
                  10),
              0);
    putBall(body, 1.05f, 0);
    body.agent.kick->type = AT_NONE;
    body.cycle([&] { EXPECT_FALSE(gtk.execute(target)); });
    EXPECT_EQ(GoToKick::GTKstate, 3);
    EXPECT_EQ(body.agent.kick->type, AT_UNSTABLE_KICK);
    EXPECT_FALSE(GoToKick::ad);

    // Before the foot is chosen, a ball more than 1 m off starts the approach over.
    GoToKick::ad = true;
    body.agent.kick->type = AT_NONE;
    body.cycle([&] { EXPECT_FALSE(gtk.execute(target)); });
    EXPECT_EQ(GoToKick::GTKstate, 1);
    EXPECT_EQ(body.agent.kick->type, AT_NONE);
}

TEST(GoToKick, AResetOfAllSkillsStartsTheApproachAgain) {
    // Interrupted in each state by a fall or a beam, with a kick's foot chosen: the reset that the
    // get-up and the beam run sends the robot back to its approach, so that it neither creeps nor
    // kicks from wherever it stands up, and chooses the foot again.
    for (const int state : {2, 30, 3}) {
        SCOPED_TRACE(state);
        SkillBody body;
        body.place(at(0, 0), 0);
        putBall(body, 0.6f, 0.5f);  // within reach of neither the creep nor the kick
        GoToKick::GTKstate = state;
        GoToKick::ad = false;
        body.agent.resetAllVars();
        EXPECT_EQ(GoToKick::GTKstate, 1);
        EXPECT_TRUE(GoToKick::ad);
        body.agent.goToPoint->statezelvat = 0;
        body.cycle([&] { EXPECT_FALSE(body.agent.goToKick->execute(Vector(15, 0, 0))); });
        EXPECT_EQ(GoToKick::GTKstate, 1);
        EXPECT_NE(body.agent.goToPoint->statezelvat, 0);  // the approach ran
        EXPECT_NE(body.agent.kick->type, AT_UNSTABLE_KICK);
    }
}

TEST(GoToGoal, TakesTheBallTowardsTheGoalInItsStates) {
    enum Asked { nothing, approach, reset, dribble };
    struct Row {
        const char* what;
        Vector me;
        float ballX, ballSeenAgo;  // the ball lies on the x axis
        int stateBefore, stateAfter;
        Asked asked;
        bool result;
    };
    const Row rows[] = {
        {"at the goal's centre on the ground", at(14.9f, 0.1f), 13, 0, 0, 0, nothing, true},
        {"ball 3 m off: approach it", at(0, 0), 3, 0, 3, 0, approach, false},
        {"ball 1 m off, behind it: reset the stance", at(0, 0), 1, 0, 1, 1, reset, false},  // away from it
        {"ball 1 m off, dribbling", at(0, 0), 1, 0, 3, 3, dribble, false},
        {"ball 1 m off but not seen for 1 s: approach the own position", at(0, 0), 1, 1, 0, 0, approach,
         false},
        {"ball 1 m off, an unknown state", at(0, 0), 1, 0, 7, 7, nothing, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        SkillBody body;
        body.place(r.me, 0);
        putBall(body, r.ballX, 0, r.ballSeenAgo);
        GoToGoal& gtg = *body.agent.goToGoal;
        GoToPoint& gtp = *body.agent.goToPoint;
        gtg.state = r.stateBefore;
        gtp.rokhsat = false;  // the approach sets it
        gtp.tashkor = false;
        body.agent.reset->type = AT_NONE;
        body.senseAll(30);
        bool result = !r.result;
        body.cycle([&] { result = gtg.execute(); });
        EXPECT_EQ(result, r.result);
        EXPECT_EQ(gtp.rokhsat, r.asked == approach);
        // The walks take their stance through the same skill, so only a cycle without a walk shows
        // that no reset was asked for.
        if (r.asked == reset || r.asked == nothing) {
            EXPECT_EQ(body.agent.reset->type == AT_RESET, r.asked == reset);
        }
        EXPECT_EQ(gtg.state, r.stateAfter);
    }
}

TEST(GoToGoal, TheStanceResetBehindTheBallLeadsToDribbling) {
    SkillBody body;
    body.place(at(0, 0), 0);
    body.senseAll(30);
    putBall(body, 1, 0);
    GoToGoal& gtg = *body.agent.goToGoal;
    gtg.state = 1;
    EXPECT_GT(body.cyclesUntil(
                  [&] {
                      EXPECT_FALSE(gtg.execute());
                      return gtg.state == 3;
                  },
                  2000),
              1);
}

TEST(GoToGoal, ALostBallIsApproachedAtTheOwnPositionAndTheResetKeepsTheState) {
    SkillBody body;
    body.place(at(0, 0), 0);
    putBall(body, 1, 0, 1);
    body.cycle([&] { body.agent.goToGoal->execute(); });
    EXPECT_EQ(body.agent.goToPoint->statezelvat, 3);

    body.agent.goToGoal->GTGstate = 5;
    body.agent.goToGoal->state = 3;
    body.agent.goToGoal->resetVars();
    EXPECT_EQ(body.agent.goToGoal->GTGstate, 1);
    EXPECT_EQ(body.agent.goToGoal->state, 3);
}

}  // namespace
