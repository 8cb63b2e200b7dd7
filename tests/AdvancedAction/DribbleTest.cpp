// Dribbling: the geometry of the probes and side steps as pure functions, then whole cycles of the
// behaviour on the body stand-in with the interception calculator over a scripted player table.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AdvancedAction/Dribble.h"
#include "Decision/Actions.h"
#include "BasicAction/TAB.h"
#include "BasicAction/Walk.h"
#include "Support/Seams.h"
#include "Support/SkillBody.h"
#include "WorldModel/WorldModel.h"

namespace {

constexpr double kTolerance = 1e-5;  // m

// The probe distances in the order the dribble tries them, as double-precision sums of 0.2.
const double kProbes[] = {0.5,
                          0.7,
                          0.5 + 0.2 + 0.2,
                          0.5 + 0.2 + 0.2 + 0.2,
                          0.5 + 0.2 + 0.2 + 0.2 + 0.2,
                          0.5 + 0.2 + 0.2 + 0.2 + 0.2 + 0.2};

void expectAt(const Vector& v, double x, double y) {
    EXPECT_NEAR(v.x, x, kTolerance);
    EXPECT_NEAR(v.y, y, kTolerance);
}

// With the ball at the feet the walk heads for the point on the ball's line to `point` half a metre
// beyond the ball, or for `point` itself when it is nearer.
Vector beyondBall(const Vector& ball, const Vector& point) {
    const double dx = static_cast<double>(point.x) - ball.x;
    const double dy = static_cast<double>(point.y) - ball.y;
    const double length = std::hypot(dx, dy);
    if (length <= 0.5)
        return point;
    return Vector(static_cast<float>(ball.x + dx * 0.5 / length),
                  static_cast<float>(ball.y + dy * 0.5 / length), 0);
}

TEST(DribbleGeometry, ProbePointsLieTheProbeDistanceFromTheBallTowardsTheTarget) {
    struct Case {
        Vector ball, target;
        double nam;
        double x, y;
    };
    const Case cases[] = {
        {{0, 0, 0}, {15, 0, 0}, 0.5, 0.5, 0},
        {{1, 1, 0}, {4, 5, 0}, 0.5, 1.3, 1.4},  // a 3-4-5 triangle
        {{1, 1, 0}, {4, 5, 0}, kProbes[5], 1.9, 2.2},
        {{-3, 2, 0}, {-3, -8, 0}, 0.7, -3, 1.3},
        // A ball exactly at the target probes at the ball itself, not at a point of no direction.
        {{2, -1, 0}, {2, -1, 0}, 0.5, 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ball " << c.ball << " target " << c.target << " probe " << c.nam);
        const Vector p = dribbling::probePoint(c.ball, c.target, c.nam);
        expectAt(p, c.x, c.y);
        EXPECT_TRUE(std::isfinite(p.z));
    }
}

TEST(DribbleGeometry, TheSideStepGoesSidewaysOffThePathThroughTheProbe) {
    struct Case {
        const char* what;
        Vector self, target, probe;
        double nam;
        double x, y;
    };
    const Case cases[] = {
        // Along x: the step goes along y; above y = 0 towards it, on it and below it towards +y.
        {"along x, above", {0, 1, 0}, {15, 1, 0}, {3, 1, 0}, 0.5, 3, 1 - 1.3660254},
        {"along x, on y = 0", {0, 0, 0}, {15, 0, 0}, {3, 0, 0}, 0.5, 3, 1.3660254},
        {"along x, below", {0, -2, 0}, {15, -2, 0}, {3, -2, 0}, 0.7, 3, -2 + 1.2141428},
        // Along y: the step goes along x.
        {"along y", {2, 0, 0}, {2, 5, 0}, {2, 3, 0}, 0.7, 2 - 1.2141428, 3},
        {"self at the target", {2, 3, 0}, {2, 3, 0}, {2, -3, 0}, 0.5, 2 + 1.3660254, -3},
        // Diagonal: the perpendicular through (1, 1) is y = 2 - x.
        {"diagonal", {0, 0, 0}, {4, 4, 0}, {1, 1, 0}, kProbes[2], 1.6617692, 0.3382308},
        // In the own half with y > 0, towards the opponents' goal: once 1.36 m behind the probe.
        {"own half, y > 0", {-5, 2, 0}, {15, 0, 0}, {-4.1025829f, 1.9492432f, 0}, 0.5, -4.2385075, 0.5899971},
        // From 1 m on the root has no real value: the step is 0.5 m.
        {"along x, probe 1.1", {0, 1, 0}, {15, 1, 0}, {3, 1, 0}, kProbes[3], 3, 0.5},
        {"along y, probe 1.3", {2, 0, 0}, {2, 5, 0}, {2, 3, 0}, kProbes[4], 1.5, 3},
        {"diagonal, probe 1.5",
         {0, 0, 0},
         {4, 4, 0},
         {1, 1, 0},
         kProbes[5],
         1 + 0.5 / std::sqrt(2.0),
         1 - 0.5 / std::sqrt(2.0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector side = dribbling::sideStepPoint(c.probe, dribbling::pathLine(c.self, c.target), c.nam);
        expectAt(side, c.x, c.y);
        EXPECT_TRUE(std::isfinite(side.z));
        // Square to the path wherever it runs.
        const Vector path = c.target - c.self;
        const Vector step = side - c.probe;
        EXPECT_NEAR(path.x * step.x + path.y * step.y, 0.0, 1e-4 * path.getLength());
    }
}

// One player of ours, number 9 on the left, at the origin facing +x, on the body stand-in.
class Dribbling : public testing::Test {
protected:
    static constexpr float kNow = 100.0f;  // s of game time

    void SetUp() override {
        body.playAs(9);
        wm().mySelf->setTeamSide(SIDE_LEFT);
        wm().gameTime = kNow;
        body.place(Vector(0, 0, 0), 0);
    }

    WorldModel& wm() { return *body.agent.WM; }
    Dribble& dribble() { return *body.agent.dribble; }

    void ballAt(const Vector& at, float ageSeconds = 0) {
        wm().ball->setGlobalPosition(at);
        wm().ball->setLastTimeSeen(wm().gameTime - ageSeconds);
    }

    // A player of that table row standing at `at`, seen this cycle, facing -x.
    void opponentAt(TeamSide row, int number, const Vector& at) {
        Player& p = wm().player[row][number - 1];
        const float now = wm().gameTime;
        p.setLastTimeSeen(now);
        p.leftFootPosition = p.rightFootPosition = at;
        p.leftFootLastTimeSeen = p.rightFootLastTimeSeen = now;
        p.leftLowerArmPosition = at + Vector(0, -0.1f, 0);
        p.rightLowerArmPosition = at + Vector(0, 0.1f, 0);
        p.leftLowerArmLastTimeSeen = p.rightLowerArmLastTimeSeen = now;
        p.headPosition = at + Vector(0, 0, 0.55f);
        p.headLastTimeSeen = now;
    }

    // One cycle of dribbling towards target; the steering walk's command it gave.
    struct Walked {
        Vector towards;
        double error;  // degrees
        int mode;
        float speed;
    };
    Walked cycle(const Vector& target) {
        body.cycle([&] { dribble().execute(target); });
        const Walk& walk = *body.agent.walk;
        return {walk.v, walk.Error, walk.preAct, walk.Speed};
    }

    SkillBody body;
};

TEST_F(Dribbling, WithNobodyInTheWayTheBallIsWalkedToTheTarget) {
    const Vector goal(15, 0, 0);
    ballAt(Vector(0.5f, 0, 0.04f));
    Walked w = cycle(goal);
    expectAt(dribble().nextPoint, 15, 0);
    expectAt(w.towards, 0.5, 0);  // to the ball first
    EXPECT_EQ(w.error, 3.0);
    // The walking mode, toes straight, whose steps push the ball on ahead rather than aside.
    EXPECT_EQ(w.mode, 0);
    EXPECT_FLOAT_EQ(w.speed, 0.3f);
    EXPECT_FALSE(dribble().turn);

    ballAt(Vector(0.1f, 0.05f, 0.04f));
    w = cycle(goal);
    const Vector withBall = beyondBall(Vector(0.1f, 0.05f, 0), goal);
    expectAt(w.towards, withBall.x, withBall.y);  // with the ball, along its line to the target
    EXPECT_EQ(w.error, 10.0);
    EXPECT_EQ(w.mode, 0);
    EXPECT_FLOAT_EQ(w.speed, 0.3f);
}

// The agent stands at the ball (probe k lies kProbes[k] ahead of it) and an opponent stands further
// on the path, facing back along it; the calculator gives a teammate the ball only when it is two
// cycles faster, so the opponent wins the probes within its reach.
TEST_F(Dribbling, TheFirstProbeAnOpponentWinsDecidesTheSideStep) {
    struct Case {
        TeamSide ours;
        float opponentX;  // m
        int probe;        // index of the probe it wins, -1 for none
    };
    const Case cases[] = {
        {SIDE_LEFT, 2.0f, 0},  {SIDE_RIGHT, 2.0f, 0}, {SIDE_LEFT, 4.2f, 3},  // at 1.1 m, where 1 - nam² < 0
        {SIDE_RIGHT, 4.2f, 3}, {SIDE_LEFT, 6.0f, -1},
    };
    const Vector goal(15, 0, 0);
    const Vector ball(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "opponent at x = " << c.opponentX
                                        << (c.ours == SIDE_LEFT ? ", we play left" : ", we play right"));
        SetUp();
        wm().mySelf->setTeamSide(c.ours);
        ballAt(ball);
        opponentAt(c.ours == SIDE_LEFT ? SIDE_RIGHT : SIDE_LEFT, 2, Vector(c.opponentX, 0, 0));
        const Walked w = cycle(goal);
        const Vector expected =
            c.probe < 0
                ? goal
                : dribbling::sideStepPoint(dribbling::probePoint(ball, goal, kProbes[c.probe]),
                                           dribbling::pathLine(Vector(0, 0, 0), goal), kProbes[c.probe]);
        expectAt(dribble().nextPoint, expected.x, expected.y);
        // The ball is at the agent's feet: it walks to the point, or turns around the ball to face
        // a point far off its heading first (the side step off the first probe).
        const Vector walkedTo = beyondBall(ball, expected);
        if (c.probe == 0)
            expectAt(body.agent.turnAroundBall->vec, expected.x, expected.y);
        else
            expectAt(w.towards, walkedTo.x, walkedTo.y);
        EXPECT_EQ(dribble().turn, c.probe == 0);
        if (c.probe == 0)
            expectAt(dribble().doshman, c.opponentX, 0);
    }
}

TEST_F(Dribbling, ListsThePlayerTableOnceForAllSixProbes) {
    ballAt(Vector(0.5f, 0, 0));
    Seams seams;
    cycle(Vector(15, 0, 0));
    int listed = 0;
    int calculated = 0;
    for (const std::string& call : seams.calls()) {
        listed += call == "FastIC::setPlayers";
        calculated += call == "FastIC::calculate";
    }
    EXPECT_EQ(listed, 1);
    EXPECT_EQ(calculated, 6);
}

TEST_F(Dribbling, TheWalkingStepHeadsForTheBallUntilItIsCloserThanTwentyCentimetres) {
    struct Case {
        const char* what;
        Vector ball;
        float ageSeconds;
        Vector point;
        double error;
        Vector towards;
        bool reached;
    };
    const Case cases[] = {
        {"ball 0.2 m away", {0.2f, 0, 0.04f}, 0, {3, 0, 0}, 0.1, {0.2f, 0, 0.04f}, false},
        // With the ball: half a metre beyond it towards the point, the point itself when nearer.
        {"ball 0.19 m away", {0.19f, 0, 0.04f}, 0, {3, 0, 0}, 0.1, {0.69f, 0, 0}, false},
        {"ball seen 0.7 s ago", {2, 2, 0.04f}, 0.7f, {3, 0, 0}, 0.1, {2, 2, 0.04f}, false},
        // Not seen for longer: the ball counts as at the agent's feet.
        {"ball seen 0.9 s ago", {2, 2, 0.04f}, 0.9f, {3, 0, 0}, 0.1, {0.5f, 0, 0}, false},
        {"at the point", {0.1f, 0, 0.04f}, 0, {0.05f, 0, 0}, 0.1, {0.05f, 0, 0}, true},
        {"exactly the error away", {0.1f, 0, 0.04f}, 0, {0.5f, 0, 0}, 0.5, {0.5f, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ballAt(c.ball, c.ageSeconds);
        bool reached = !c.reached;
        body.cycle([&] { reached = dribble().dribble(c.point, c.error); });
        EXPECT_EQ(reached, c.reached);
        expectAt(body.agent.walk->v, c.towards.x, c.towards.y);
    }
}

TEST(DribblingStep, ABallOrPointFarOffTheHeadingIsTurnedToRatherThanWalkedPast) {
    // The agent at the origin faces +x; the dribbling walk turns too slowly for either.
    struct Case {
        const char* what;
        Vector ball, point;
        ActionType runs;
    };
    const Case cases[] = {
        {"ball at the feet, point 70 degrees left: around the ball",
         {0.15f, 0, 0.04f},
         {1, 2.75f, 0},
         AT_TURN_AROUND_BALL},
        {"ball at the feet, point behind: around the ball",
         {0.15f, 0, 0.04f},
         {-3, 0, 0},
         AT_TURN_AROUND_BALL},
        {"ball at the feet, point 50 degrees right: walk", {0.15f, 0, 0.04f}, {1, -1.19f, 0}, AT_OMNIWALK},
        {"ball 0.5 m off, 60 degrees left: turn to it", {0.25f, 0.433f, 0.04f}, {3, 0, 0}, AT_TURN},
        {"ball 0.5 m off, 35 degrees right: turn to it", {0.41f, -0.287f, 0.04f}, {3, 0, 0}, AT_TURN},
        {"ball 0.5 m behind: turn to it", {-0.5f, 0, 0.04f}, {3, 0, 0}, AT_TURN},
        {"ball 0.5 m off, 25 degrees right: walk to it", {0.453f, -0.211f, 0.04f}, {3, 0, 0}, AT_OMNIWALK},
        {"ball 1.2 m off, 90 degrees left: walk to it", {0, 1.2f, 0.04f}, {3, 0, 0}, AT_OMNIWALK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkillBody body;  // a fresh arbiter: the first request starts at once
        body.place(Vector(0, 0, 0), 0);
        WorldModel& wm = *body.agent.WM;
        wm.gameTime = 100;
        wm.ball->setGlobalPosition(c.ball);
        wm.ball->setLastTimeSeen(wm.gameTime);
        body.cycle([&] { body.agent.dribble->dribble(c.point, 0.1); });
        EXPECT_EQ(body.agent.actions->NowAction.actionType, c.runs);
    }
}

// Each step pushes a ball off the middle of the feet further out. With the point straight ahead,
// a ball slid 12 cm off the middle to either side turns the walk towards that side, beyond the
// walk's 10 degrees within which it goes straight; heading for the point itself it went straight
// on and left the ball beside it.
TEST_F(Dribbling, ABallSlidingOffTheToesTurnsTheWalkAfterIt) {
    for (const float side : {0.12f, -0.12f}) {
        SCOPED_TRACE(testing::Message() << "ball " << side << " m to the left");
        SetUp();
        ballAt(Vector(0.1f, side, 0.04f));
        const Walked w = cycle(Vector(15, 0, 0));
        const double bearing = std::atan2(static_cast<double>(w.towards.y), static_cast<double>(w.towards.x));
        EXPECT_GT(bearing * side, 0.0);
        EXPECT_GT(std::fabs(bearing), 10.0 * M_PI / 180.0);
        EXPECT_EQ(w.mode, 0);
    }
}

}  // namespace
