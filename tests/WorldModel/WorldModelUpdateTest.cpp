#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/Recording.h"
#include "Support/Scene.h"
#include "Support/WorldScene.h"

namespace {

using scene::Side;

constexpr int kF1L = 0;
constexpr int kG2R = 7;

// -- Placing the landmarks: once the server has told our number and side, and
// -- mirrored for a team on the right.

struct PlacingCase {
    const char* name;
    std::vector<std::string> gameStates;  // one message each
    bool placed;
    Vector f1l;
    Vector g2r;
};

class PlacesFlags : public ::testing::TestWithParam<PlacingCase> {};

TEST_P(PlacesFlags, FromTheConfiguredCoordinates) {
    const PlacingCase& c = GetParam();
    auto wm = makeWorldModel();
    for (const std::string& gs : c.gameStates)
        wm->update("(time (now 1.00))" + gs);

    EXPECT_EQ(wm->setFlagCheck, c.placed);
    EXPECT_EQ(wm->flag[kF1L].getRealPosition(), c.f1l);
    EXPECT_EQ(wm->flag[kG2R].getRealPosition(), c.g2r);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, PlacesFlags,
    ::testing::Values(PlacingCase{"Left",
                                  {"(GS (unum 9) (team left) (t 0.00) (pm BeforeKickOff))"},
                                  true,
                                  {-15, 10, 0},
                                  {15, -1.05f, 0.8f}},
                      PlacingCase{"RightMirrorsXAndY",
                                  {"(GS (unum 9) (team right) (t 0.00) (pm BeforeKickOff))"},
                                  true,
                                  {15, -10, 0},
                                  {-15, 1.05f, 0.8f}},
                      PlacingCase{"NotBeforeTheNumber", {"(GS (t 0.00) (pm BeforeKickOff))"}, false, {}, {}},
                      PlacingCase{
                          "NotBeforeTheSide", {"(GS (unum 9) (t 0.00) (pm BeforeKickOff))"}, false, {}, {}},
                      PlacingCase{"SideLearntAfterTheNumber",
                                  {"(GS (unum 9) (t 0.00) (pm BeforeKickOff))",
                                   "(GS (team right) (t 0.00) (pm BeforeKickOff))"},
                                  true,
                                  {15, -10, 0},
                                  {-15, 1.05f, 0.8f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlacesFlags, BeforeTheFirstLocalisation) {
    auto wm = makeWorldModel();
    // The first message that names our number and side also carries vision.
    scene::Sensors s;
    s.playMode = "BeforeKickOff";
    scene::View view{{-3, 0, 0}, {}, Side::Left};
    wm->update(scene::message(s, scene::see(view)));

    // Halfway from the origin to where the flags put it.
    EXPECT_NEAR(wm->getAgentPosition().getX(), -1.5, 0.02);
    EXPECT_NEAR(wm->getAgentPosition().getY(), 0, 0.02);
}

// -- Fall detection on the filtered accelerometer, after a history of
// -- readings as the server sends them while the robot stands or topples.

struct FallCase {
    const char* name;
    scene::Point lyingAlong;  // unit direction of gravity's reaction in the torso frame when down
    scene::Point gyroRate;    // deg/s while it topples
    int topplingCycles;       // cycles from upright to lying
    int lyingCycles;
    bool fallen;
    FallOrientation orientation;
    double downDeg = 90;  // the torso's tilt from upright once down
};

class DetectsFalls : public ::testing::TestWithParam<FallCase> {};

TEST_P(DetectsFalls, FromTheAccelerometerHistory) {
    const FallCase& c = GetParam();
    auto wm = makeWorldModel();
    scene::Sensors s;
    const double g = 9.81;  // m/s^2
    const auto feed = [&](double angleDeg, scene::Point rate) {
        const double a = angleDeg * 3.14159265358979323846 / 180;
        s.gameTime += 0.02;
        s.gyroRate = rate;
        s.acceleration = {g * std::sin(a) * c.lyingAlong.x, g * std::sin(a) * c.lyingAlong.y,
                          g * std::cos(a)};
        wm->update(scene::message(s));
    };
    for (int i = 0; i < 20; ++i)
        feed(0, {});
    for (int i = 1; i <= c.topplingCycles; ++i)
        feed(c.downDeg * i / c.topplingCycles, c.gyroRate);
    for (int i = 0; i < c.lyingCycles; ++i)
        feed(c.topplingCycles > 0 ? c.downDeg : 0, {});

    EXPECT_EQ(wm->isFall(), c.fallen);
    EXPECT_EQ(wm->fall, c.orientation);
}

INSTANTIATE_TEST_SUITE_P(
    Histories, DetectsFalls,
    ::testing::Values(
        FallCase{"Standing", {0, 0, 0}, {}, 0, 30, false, FALL_NONE},
        FallCase{"OnTheFront", {0, -1, 0}, {-450, 0, 0}, 10, 20, true, FALL_FRONT},
        FallCase{"OnTheBack", {0, 1, 0}, {450, 0, 0}, 10, 20, true, FALL_BACK},
        FallCase{"OnTheRightSide", {-1, 0, 0}, {0, -450, 0}, 10, 20, true, FALL_RIGHT},
        FallCase{"OnTheLeftSide", {1, 0, 0}, {0, 450, 0}, 10, 20, true, FALL_LEFT},
        // Just down: the filtered reading has not yet passed 8 m/s^2 along any axis.
        FallCase{"JustHitTheGround", {0, -1, 0}, {-450, 0, 0}, 10, 0, false, FALL_NONE},
        // Far from upright with no axis past 8: head down on the spread feet after
        // a centre dive, lying across two axes, or on the back with the hips up.
        FallCase{"HeadDownOnItsFeet", {0, -1, 0}, {-450, 0, 0}, 15, 40, true, FALL_FRONT, 138},
        FallCase{"RightSideAndFront", {-0.8, -0.6, 0}, {-270, -360, 0}, 10, 20, true, FALL_RIGHT},
        FallCase{"FrontAndLeftSide", {0.6, -0.8, 0}, {-360, 270, 0}, 10, 20, true, FALL_FRONT},
        FallCase{"OnTheBackPastTheHorizontal", {0, 1, 0}, {450, 0, 0}, 15, 40, true, FALL_BACK, 130},
        // Leaning 50 degrees across two axes, or 35 along one: still on its feet.
        FallCase{"LeaningAcrossTwoAxes", {-0.7071, 0.7071, 0}, {}, 10, 40, false, FALL_NONE, 50},
        FallCase{"LeaningForward", {0, -1, 0}, {}, 10, 40, false, FALL_NONE, 35}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectsFalls, AfterAGoalTheRobotCountsAsStandingAgain) {
    auto wm = makeWorldModel();
    wm->fall = FALL_BACK;
    scene::Sensors s;
    s.playMode = "Goal_Left";
    wm->update(scene::message(s));
    EXPECT_EQ(wm->fall, FALL_NONE);
}

// -- The angle from the agent's heading to a field point, positive to its left.

TEST(AngleTo, FromTheHeadingToTheFieldPoint) {
    struct Row {
        Vector agent;
        float yaw;  // deg
        Vector point;
        double expected;  // deg
    };
    const Row rows[] = {
        {{0, 0, 0}, 0, {1, 1, 0}, 45},           {{0, 0, 0}, 0, {-1, 0, 0}, 180},
        {{0, 0, 0}, 0, {0, -1, 0}, -90},         {{2, 3, 0}, 90, {2, 5, 0}, 0},
        {{2, 3, 0}, 90, {1, 3, 0}, 90},          {{2, 3, 0}, -135, {1, 2, 0}, 0},
        {{-5, 0, 0.45f}, 170, {-5, -1, 0}, 100},
    };
    auto wm = makeWorldModel();
    for (const Row& r : rows) {
        Matrix<4, 4> yaw;
        yaw.rotationByZ(r.yaw);
        wm->mySelf->setGyroRotation(yaw);
        wm->mySelf->setGlobalPosition(r.agent);
        EXPECT_NEAR(wm->getAngleTo(r.point), r.expected, 1e-3) << "yaw " << r.yaw << " to " << r.point;
    }
}

// -- The order of one update: a goal faces the robot forward again before the
// -- gyroscope step of that same update.

TEST(Update, AGoalResetsTheOrientationBeforeTheGyroscopeStep) {
    auto wm = makeWorldModel();
    scene::Sensors s;
    s.gyroRate = {0, 0, 100};  // 2 degrees per cycle
    for (int i = 0; i < 30; ++i)
        wm->update(scene::message(s));
    ASSERT_NEAR(headingOf(*wm), 60, 0.01);

    s.playMode = "Goal_Right";
    wm->update(scene::message(s));
    EXPECT_NEAR(headingOf(*wm), 2, 0.01);
}

// -- The ball's velocity: the displacement between its two latest localised
// -- sightings, measured while the next sighting is read.

TEST(Update, BallVelocityFromTheTwoLatestLocalisedSightings) {
    auto wm = makeWorldModel();
    scene::Sensors s;
    wm->update(scene::message(s));
    wm->mySelf->setGlobalPosition(Vector(2, 3, 0.45f));
    // No landmark in sight, head straight and facing +x: the ball's global
    // position is the agent's plus what the camera sees.
    for (const scene::Point ahead :
         {scene::Point{1, 0.5, 0}, scene::Point{1.47, 0.5, 0}, scene::Point{2, 0, 0}}) {
        s.gameTime += 0.06;
        wm->update(scene::message(s, "(See (B " + scene::polarOfCameraVector(ahead) + "))"));
    }
    // (3.47, 3.5) - (3, 3.5), over 0.94.
    EXPECT_NEAR(wm->ball->getVelocity().getX(), 0.5, 0.01);
    EXPECT_NEAR(wm->ball->getVelocity().getY(), 0, 0.01);
    EXPECT_NEAR(wm->ball->getGlobalPosition().getX(), 4, 0.01);
}

// -- The player table is labelled from the start: row 0 the left team, row 1
// -- the right, entry i uniform number i + 1.

TEST(Update, PlayerTableIsLabelledBeforeAnyoneIsSeen) {
    auto wm = makeWorldModel();
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < WorldModel::teamSize; ++i) {
            EXPECT_EQ(wm->player[side][i].getTeamSide(), side == 0 ? SIDE_LEFT : SIDE_RIGHT);
            EXPECT_EQ(wm->player[side][i].getPlayerNumber(), i + 1);
        }
    }
}

// -- Real recordings, with the truth from the server's scene graph. The heading
// -- the agent believes at first (facing +x) is off by the beam's noise, or by
// -- half a turn; taken with it, the flags 18 m ahead of the first robot would
// -- put it about 0.75 m to the right.

struct RecordingCase {
    const char* name;
    const char* file;
    int visionCycles;
    double x, y;        // m
    double headingDeg;  // counter-clockwise from +x
};

class ReplaysARealRecording : public ::testing::TestWithParam<RecordingCase> {};

TEST_P(ReplaysARealRecording, LocalisesAtTheTruth) {
    const RecordingCase& c = GetParam();
    auto wm = makeWorldModel();
    int visionCycles = 0;
    for (const std::string& message : readRecording(c.file)) {
        wm->update(message);
        visionCycles += wm->visionThisCycle ? 1 : 0;
        EXPECT_FALSE(wm->isFall());
    }
    ASSERT_EQ(visionCycles, c.visionCycles);
    const Vector& p = wm->getAgentPosition();
    EXPECT_NEAR(p.getX(), c.x, 0.2);
    EXPECT_NEAR(p.getY(), c.y, 0.2);
    EXPECT_NEAR(std::remainder(headingOf(*wm) - c.headingDeg, 360), 0, 0.5);
    EXPECT_FLOAT_EQ(p.getZ(), 0.45f);
    EXPECT_EQ(wm->fall, FALL_NONE);
    EXPECT_EQ(wm->isValidPosition, 0);
    EXPECT_EQ(wm->flagCounted, 4);
}

INSTANTIATE_TEST_SUITE_P(Recordings, ReplaysARealRecording,
                         ::testing::Values(
                             // Beamed to (-3, 0) facing +x (the server adds up to 0.05 m and 10
                             // degrees of noise), then standing still.
                             RecordingCase{"Beamed", "nao-type0.txt", 20, -2.95, 0.03, -2.4},
                             // The start of a game (number and side), then 60 messages after the
                             // trainer placed the robot at (-5, 2) facing -x, where it hangs still.
                             RecordingCase{"PlacedFacingItsOwnGoal", "nao-type0-turned-around.txt", 21, -5, 2,
                                           180}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
