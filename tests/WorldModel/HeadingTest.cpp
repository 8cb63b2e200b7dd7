#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/Scene.h"
#include "Support/WorldScene.h"

namespace {

using scene::Side;

constexpr double kPi = 3.14159265358979323846;
constexpr double kCycleSeconds = 0.02;

scene::Sensors sensors(Side side, const char* playMode) {
    scene::Sensors s;
    s.side = side;
    s.playMode = playMode;
    return s;
}

// Before kick-off the agent takes itself to face +x; then, in play, the
// gyroscope turns its belief to believedDeg over ten cycles without vision.
std::unique_ptr<WorldModel> believing(Side side, double believedDeg, scene::Sensors& s) {
    auto wm = makeWorldModel();
    s = sensors(side, "BeforeKickOff");
    wm->update(scene::message(s));
    s.playMode = "PlayOn";
    s.gyroRate = {0, 0, believedDeg / (10 * kCycleSeconds)};
    for (int cycle = 0; cycle < 10; ++cycle) {
        s.gameTime += kCycleSeconds;
        wm->update(scene::message(s));
    }
    s.gyroRate = {};
    return wm;
}

// -- Whatever heading the agent believes, the first vision cycle that shows
// -- two landmarks or more turns it to the true one, and the ball seen in that
// -- cycle is carried into the field frame with it.

struct OffCase {
    const char* name;
    Side side;
    double believedDeg;
    scene::Pose truth;  // own field frame
    scene::Head head;
};

class HeadingFromLandmarks : public ::testing::TestWithParam<OffCase> {};

TEST_P(HeadingFromLandmarks, CorrectsTheBelievedHeading) {
    const OffCase& c = GetParam();
    scene::Sensors s;
    auto wm = believing(c.side, c.believedDeg, s);
    ASSERT_NEAR(headingOf(*wm), c.believedDeg, 0.01);

    s.head = c.head;
    const scene::View view{c.truth, c.head, c.side};
    const double yaw = c.truth.yawDeg * kPi / 180;
    const scene::Point ball{c.truth.x + 2 * std::cos(yaw), c.truth.y + 2 * std::sin(yaw), 0.04};
    s.gameTime += kCycleSeconds;
    wm->update(scene::message(s, scene::see(view, {}, &ball)));

    ASSERT_GE(wm->flagCounted, 2) << "the scene should show the agent two landmarks or more";
    EXPECT_NEAR(std::remainder(headingOf(*wm) - c.truth.yawDeg, 360), 0, 0.2);
    EXPECT_NEAR(wm->ball->getRelativePosition().getX(), ball.x - c.truth.x, 0.05);
    EXPECT_NEAR(wm->ball->getRelativePosition().getY(), ball.y - c.truth.y, 0.05);

    for (int cycle = 0; cycle < 12; ++cycle) {
        s.gameTime += kCycleSeconds;
        wm->update(scene::message(s, scene::see(view, {}, &ball)));
    }
    EXPECT_NEAR(wm->getAgentPosition().getX(), c.truth.x, 0.05);
    EXPECT_NEAR(wm->getAgentPosition().getY(), c.truth.y, 0.05);
    EXPECT_EQ(wm->isValidPosition, 0);
    EXPECT_NEAR(wm->ball->getGlobalPosition().getX(), ball.x, 0.1);
    EXPECT_NEAR(wm->ball->getGlobalPosition().getY(), ball.y, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Offsets, HeadingFromLandmarks,
    ::testing::Values(OffCase{"Left3", Side::Left, 0, {-3, 0, 3}, {}},
                      OffCase{"Left10HeadTurned", Side::Left, 30, {6, -4, 40}, {30, 10}},
                      OffCase{"Left90", Side::Left, 0, {-5, -3, 90}, {}},
                      OffCase{"Left180", Side::Left, 0, {-8, 2, 180}, {}},
                      OffCase{"RightMinus3", Side::Right, 0, {-3, 0, -3}, {}},
                      OffCase{"RightMinus10HeadTurned", Side::Right, -90, {2, 5, -100}, {-20, 5}},
                      OffCase{"Right90", Side::Right, 0, {0, 0, 90}, {}},
                      OffCase{"Right180", Side::Right, 0, {4, -3, 180}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// -- With a single landmark in sight, a long field line tells the heading up
// -- to the four directions of the field's axes: it mends a small error. A
// -- segment of the centre circle, or a line without a landmark, does not.

struct LineCase {
    const char* name;
    Side side;
    scene::Pose truth;
    const char* landmark;  // the one in sight; a name no landmark has shows none
    scene::Segment line;   // own field frame
    double expectedDeg;
    LineSlopeType slope;  // the line's class, taken with the heading of that cycle
};

class HeadingFromALine : public ::testing::TestWithParam<LineCase> {};

TEST_P(HeadingFromALine, WithOneLandmark) {
    const LineCase& c = GetParam();
    scene::Sensors s;
    auto wm = believing(c.side, 0, s);
    const scene::View view{c.truth, {}, c.side};
    s.gameTime += kCycleSeconds;
    wm->update(scene::message(s, scene::see(view, {c.landmark}, nullptr, {c.line})));

    ASSERT_EQ(wm->flagCounted, std::string(c.landmark) == "none" ? 0 : 1);
    EXPECT_NEAR(headingOf(*wm), c.expectedDeg, 0.3);
    ASSERT_EQ(wm->fieldLine.size(), 1u);
    EXPECT_EQ(wm->fieldLine[0].getSlope(), c.slope);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, HeadingFromALine,
    ::testing::Values(
        LineCase{
            "HalfwayLineLeft", Side::Left, {-3, 0, 10}, "G1R", {{0, -2, 0}, {0, 3, 0}}, 10, LINE_VERTICAL},
        LineCase{
            "HalfwayLineRight", Side::Right, {-5, 3, -3}, "G1L", {{0, 1, 0}, {0, 6, 0}}, -3, LINE_VERTICAL},
        LineCase{"PenaltyAreaLine",
                 Side::Left,
                 {8, 1, -8},
                 "G2R",
                 {{13.2, 1.95, 0}, {13.2, -1.95, 0}},
                 -8,
                 LINE_VERTICAL},
        LineCase{"CentreCircleSegment",
                 Side::Left,
                 {-3, 0, 10},
                 "G1R",
                 {{2, 0, 0}, {1.618, 1.176, 0}},
                 0,
                 LINE_NONE},
        LineCase{"NoLandmark", Side::Left, {-3, 0, 10}, "none", {{0, -2, 0}, {0, 3, 0}}, 0, LINE_NONE}),
    [](const auto& info) { return std::string(info.param.name); });

// -- Between vision cycles the gyroscope carries the heading vision gave,
// -- before kick-off too (where the torso counts as upright in every update);
// -- entering a goal the agent takes itself to face +x again.

TEST(Heading, TheGyroscopeCarriesWhatVisionGave) {
    auto wm = makeWorldModel();
    scene::Sensors s = sensors(Side::Left, "BeforeKickOff");
    wm->update(scene::message(s, scene::see({{-5, -3, 90}, {}, Side::Left})));
    ASSERT_NEAR(headingOf(*wm), 90, 0.2);

    // Before kick-off: a pitching torso is set upright again in each update.
    s.gyroRate = {100, 0, 0};  // 2 degrees per cycle
    for (int cycle = 0; cycle < 3; ++cycle)
        wm->update(scene::message(s));
    EXPECT_NEAR(headingOf(*wm), 90, 0.2);
    EXPECT_NEAR(wm->mySelf->getGyroRotation().get(2, 2), std::cos(2 * kPi / 180), 1e-6);

    s.playMode = "PlayOn";
    s.gyroRate = {0, 0, 50};  // 1 degree per cycle
    for (int cycle = 0; cycle < 5; ++cycle) {
        s.gameTime += kCycleSeconds;
        wm->update(scene::message(s));
    }
    EXPECT_NEAR(headingOf(*wm), 95, 0.2);

    s.playMode = "Goal_Left";
    s.gameTime += kCycleSeconds;
    wm->update(scene::message(s));
    EXPECT_NEAR(headingOf(*wm), 1, 0.01);
}

}  // namespace
