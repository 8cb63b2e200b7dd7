#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/Scene.h"
#include "Support/WorldScene.h"

namespace {

using scene::Side;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

scene::Sensors playOn(Side side, double time = 0) {
    scene::Sensors s;
    s.side = side;
    s.playMode = "PlayOn";
    s.gameTime = time;
    return s;
}

Matrix<4, 4> nanRotation() {
    Matrix<4, 4> m;
    m.setElements(kNaN, kNaN, kNaN, 0.0f, kNaN, kNaN, kNaN, 0.0f, kNaN, kNaN, kNaN, 0.0f, 0.0f, 0.0f, 0.0f,
                  1.0f);
    return m;
}

// -- The agent at a known pose sees the landmarks; after some vision cycles it
// -- knows where it stands, on either side, standing or turning on the spot.

struct PoseCase {
    const char* name;
    Side side;
    scene::Pose pose;  // in the agent's own field frame
    scene::Head head;
    double turnRate;    // deg/s about z while it turns from facing +x to the pose's yaw
    scene::Point ball;  // own field frame
};

class LocalisesAtPose : public ::testing::TestWithParam<PoseCase> {};

TEST_P(LocalisesAtPose, PositionHeadingAndBall) {
    const PoseCase& c = GetParam();
    auto wm = makeWorldModel();
    scene::Sensors s;
    s.side = c.side;
    s.playMode = "BeforeKickOff";
    wm->update(scene::message(s));

    s = playOn(c.side);
    s.head = c.head;
    scene::View view{{c.pose.x, c.pose.y, 0}, c.head, c.side};
    const int turnCycles =
        c.turnRate == 0 ? 0 : static_cast<int>(std::lround(c.pose.yawDeg / (c.turnRate * 0.02)));
    for (int cycle = 1; cycle <= turnCycles + 20; ++cycle) {
        s.gameTime += 0.02;
        s.gyroRate = {0, 0, cycle <= turnCycles ? c.turnRate : 0};
        view.pose.yawDeg = std::min(cycle, turnCycles) * c.turnRate * 0.02;
        wm->update(scene::message(s, scene::see(view, {}, &c.ball)));
    }

    ASSERT_GE(wm->flagCounted, 2) << "the scene should show the agent some landmarks";
    const Vector& position = wm->getAgentPosition();
    EXPECT_NEAR(position.getX(), c.pose.x, 0.05);
    EXPECT_NEAR(position.getY(), c.pose.y, 0.05);
    EXPECT_FLOAT_EQ(position.getZ(), 0.45f);
    EXPECT_NEAR(headingOf(*wm), c.pose.yawDeg, 0.1);
    EXPECT_EQ(wm->isValidPosition, 0);
    const Vector& ball = wm->ball->getGlobalPosition();
    EXPECT_NEAR(ball.getX(), c.ball.x, 0.1);
    EXPECT_NEAR(ball.getY(), c.ball.y, 0.1);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, LocalisesAtPose,
    ::testing::Values(
        PoseCase{"LeftAtKickOffSpot", Side::Left, {-3, 0, 0}, {}, 0, {-1, 0.5, 0.04}},
        PoseCase{"LeftHeadTurnedAndTilted", Side::Left, {6, -4, 0}, {30, 10}, 0, {8, -2, 0.04}},
        PoseCase{"LeftTurnedToFaceTheSideline", Side::Left, {0, -5, 90}, {}, 60, {1, -2, 0.04}},
        PoseCase{"RightAtKickOffSpot", Side::Right, {-3, 0, 0}, {}, 0, {-1, -0.5, 0.04}},
        PoseCase{"RightTurnedBackHeadPanned", Side::Right, {4, 3, -120}, {-20, 5}, -80, {2, 0, 0.04}}),
    [](const auto& info) { return std::string(info.param.name); });

// -- One localisation from a known old position: the weighting by nearness and
// -- the residual that decides how far the agent moves.

struct Sighting {
    const char* flag;
    scene::Point where;  // where this flag puts the agent (flag position minus what is seen)
};

struct StepCase {
    const char* name;
    std::vector<Sighting> seen;
    Vector old;
    Vector expected;
    int counterAfter;  // failure counter, starting from 5
};

class OneLocalisation : public ::testing::TestWithParam<StepCase> {};

TEST_P(OneLocalisation, MovesByTheResidualWeighting) {
    const StepCase& c = GetParam();
    auto wm = makeWorldModel();
    wm->update(scene::message(playOn(Side::Left)));
    wm->mySelf->setGlobalPosition(c.old);
    wm->isValidPosition = 5;

    std::string vision = "(See";
    for (const Sighting& s : c.seen) {
        for (const scene::Landmark& l : scene::kLandmarks) {
            if (std::string(l.name) != s.flag)
                continue;
            // Head straight and orientation the identity: camera, body and relative frames agree.
            vision += std::string(" (") + s.flag + " " +
                      scene::polarOfCameraVector(
                          {l.position.x - s.where.x, l.position.y - s.where.y, l.position.z - s.where.z}) +
                      ")";
        }
    }
    wm->update(scene::message(playOn(Side::Left), vision + ")"));

    const Vector& p = wm->getAgentPosition();
    EXPECT_NEAR(p.getX(), c.expected.getX(), 0.01);
    EXPECT_NEAR(p.getY(), c.expected.getY(), 0.01);
    EXPECT_FLOAT_EQ(p.getZ(), 0.45f);
    EXPECT_EQ(wm->isValidPosition, c.counterAfter);
    EXPECT_EQ(wm->mySelf->getPreviousPosition(), c.old);
}

INSTANTIATE_TEST_SUITE_P(
    Weighting, OneLocalisation,
    ::testing::Values(
        // One flag: no residual, halfway between the estimate and the old position.
        StepCase{"OneFlagHalfway", {{"F1L", {1, 2, 0}}}, {3, -1, 0.45f}, {2, 0.5f, 0}, 0},
        // Nearer F1R weighs 2, farther F1L 1: mean (2, 0); residual 1 + 2 = 3: (mean + 7 old) / 8.
        StepCase{"NearerFlagWeighsMore", {{"F1L", {4, 0, 0}}, {"F1R", {1, 0, 0}}}, {2, 8, 0}, {2, 7, 0}, 0},
        // Residual 1.5 + 3 = 4.5 > 4: (mean + 10 old) / 11 and two failures counted.
        StepCase{"PoorResidualCountsTwice",
                 {{"F1L", {5.5, 0, 0}}, {"F1R", {1, 0, 0}}},
                 {0, 0, 0},
                 {2.5f / 11, 0, 0},
                 7}),
    [](const auto& info) { return std::string(info.param.name); });

// -- An orientation that is not a number is rebuilt from pairs of flags, and
// -- for an agent on the right it must come out facing the way it really does.

struct RebuildCase {
    const char* name;
    Side side;
    scene::Pose pose;
    std::vector<std::string> seen;  // at least one pair across the field and one along it
};

const std::vector<std::string> kBothEnds = {"F1L", "F1R", "F2L", "G1L", "G1R"};

class RebuildsOrientation : public ::testing::TestWithParam<RebuildCase> {};

TEST_P(RebuildsOrientation, FromFlagPairsWhenTheEstimateIsNotANumber) {
    const RebuildCase& c = GetParam();
    auto wm = makeWorldModel();
    wm->update(scene::message(playOn(c.side)));
    // Close to the truth, so that the small residual of rounded readings hardly moves the halfway point.
    const Vector old(static_cast<float>(c.pose.x + 1), static_cast<float>(c.pose.y + 0.5), 0.45f);
    wm->mySelf->setGlobalPosition(old);
    wm->mySelf->setGyroRotation(nanRotation());

    // A robot that sees the whole field, so that both families of flag pairs are in sight.
    scene::View view{c.pose, {}, c.side, false};
    wm->update(scene::message(playOn(c.side), scene::see(view, c.seen)));

    EXPECT_NEAR(headingOf(*wm), c.pose.yawDeg, 0.5);
    // The second pass localises with the rebuilt orientation.
    EXPECT_NEAR(wm->getAgentPosition().getX(), (c.pose.x + old.getX()) / 2, 0.03);
    EXPECT_NEAR(wm->getAgentPosition().getY(), (c.pose.y + old.getY()) / 2, 0.03);
    EXPECT_EQ(wm->isValidPosition, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, RebuildsOrientation,
    ::testing::Values(RebuildCase{"Left", Side::Left, {-5, 2, 30}, kBothEnds},
                      RebuildCase{"Right", Side::Right, {-5, 2, 30}, kBothEnds},
                      RebuildCase{"RightFacingItsOwnGoal", Side::Right, {3, -4, 170}, kBothEnds},
                      // Each remaining pair of flags alone in its family.
                      RebuildCase{"F2LToF2RAndF2RToF1R", Side::Left, {-5, 2, 30}, {"F2L", "F2R", "F1R"}},
                      RebuildCase{"G2LToG2RAndG2RToG1R", Side::Right, {11, 1, 120}, {"G2L", "G2R", "G1R"}},
                      RebuildCase{"G1LToG1RAndG2LToG1L", Side::Left, {-5, 2, 30}, {"G1L", "G2L", "G1R"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(UseFlags, CountsOnlyPairsSeenRecentlyAndApart) {
    auto wm = makeWorldModel();
    wm->gameTime = 10;
    struct Row {
        const char* name;
        Vector first, second;
        float firstSeen;
        Vector expected;
        int count;
    };
    const Row rows[] = {
        {"apart", {3, 4, 0}, {0, 0, 0}, 9.5f, {0.6f, 0.8f, 0}, 1},
        {"a second ago", {3, 4, 0}, {0, 0, 0}, 9.0f, {0, 0, 0}, 0},
        {"at one place", {3, 4, 0}, {3, 4, 0}, 10.0f, {0, 0, 0}, 0},
        {"not a number", {kNaN, 4, 0}, {0, 0, 0}, 10.0f, {0, 0, 0}, 0},
    };
    for (const Row& r : rows) {
        wm->flag[2].setBodyPosition(r.first);
        wm->flag[2].setLastTimeSeen(r.firstSeen);
        wm->flag[0].setBodyPosition(r.second);
        wm->flag[0].setLastTimeSeen(10);
        int count = 0;
        const Vector d = wm->useFlags(2, 0, count);
        EXPECT_NEAR(d.getX(), r.expected.getX(), 1e-6) << r.name;
        EXPECT_NEAR(d.getY(), r.expected.getY(), 1e-6) << r.name;
        EXPECT_EQ(count, r.count) << r.name;
    }
}

// -- Whatever goes wrong, the position stays a finite number.

TEST(Localisation, KeepsTheOldPositionWhenNothingCanMendTheEstimate) {
    auto wm = makeWorldModel();
    wm->update(scene::message(playOn(Side::Left)));
    const Vector old(-2, 1, 0.45f);
    wm->mySelf->setGlobalPosition(old);
    wm->mySelf->setGyroRotation(nanRotation());

    // Only the far end of the field in sight: no flag pair across it, so no
    // orientation can be rebuilt and both passes come out as not a number.
    scene::View view{{-3, 0, 0}, {}, Side::Left};
    wm->update(scene::message(playOn(Side::Left), scene::see(view)));

    EXPECT_EQ(wm->getAgentPosition(), old);
    EXPECT_EQ(wm->isValidPosition, 2);
}

TEST(Localisation, TakesTheEstimateWhenTheOldPositionIsNotFinite) {
    auto wm = makeWorldModel();
    wm->update(scene::message(playOn(Side::Left)));
    wm->mySelf->setGlobalPosition(Vector(kNaN, kNaN, kNaN));

    scene::View view{{-3, 1, 0}, {}, Side::Left};
    wm->update(scene::message(playOn(Side::Left), scene::see(view)));

    EXPECT_NEAR(wm->getAgentPosition().getX(), -3, 0.05);
    EXPECT_NEAR(wm->getAgentPosition().getY(), 1, 0.05);
    EXPECT_FLOAT_EQ(wm->getAgentPosition().getZ(), 0.45f);
}

// -- A vision cycle that cannot localise still carries what it saw into the
// -- field frame, from where the agent already stands.

TEST(Localisation, VisionWithoutLandmarksStillPlacesTheBall) {
    struct Row {
        const char* name;
        bool announced;  // the server has told our number and side, so the flags are placed
    };
    for (const Row r : {Row{"no flag in sight", true}, Row{"flags not yet placed", false}}) {
        auto wm = makeWorldModel();
        scene::Sensors s = playOn(Side::Left);
        s.announceSelf = r.announced;
        wm->update(scene::message(s));
        wm->mySelf->setGlobalPosition(Vector(2, 3, 0.45f));

        // Head straight, facing +x: the ball 1 m ahead and 0.5 m to the left.
        wm->update(scene::message(s, "(See (B " + scene::polarOfCameraVector({1, 0.5, 0}) + "))"));

        EXPECT_NEAR(wm->ball->getRelativePosition().getX(), 1, 0.01) << r.name;
        EXPECT_NEAR(wm->ball->getRelativePosition().getY(), 0.5, 0.01) << r.name;
        EXPECT_NEAR(wm->ball->getGlobalPosition().getX(), 3, 0.01) << r.name;
        EXPECT_NEAR(wm->ball->getGlobalPosition().getY(), 3.5, 0.01) << r.name;
        EXPECT_EQ(wm->getAgentPosition(), Vector(2, 3, 0.45f)) << r.name;
    }
}

// -- While the game clock stands still before kick-off, a flag seen in an
// -- earlier message is not seen again in every later one.

TEST(Localisation, FlagsSeenBeforeTheBeamDoNotLingerWhileTheClockStands) {
    auto wm = makeWorldModel();
    scene::Sensors s;
    s.playMode = "BeforeKickOff";
    // Before the beam, near the centre and facing +y (which the agent, reset to
    // face +x, does not know): it sees the two left-hand corners.
    scene::View before{{0, -1, 90}, {}, Side::Left};
    wm->update(scene::message(s, scene::see(before, {"F1L", "F1R"})));
    // Beamed to (-3, 0) facing +x: only the far end is in sight from now on.
    scene::View after{{-3, 0, 0}, {}, Side::Left};
    for (int i = 0; i < 20; ++i)
        wm->update(scene::message(s, scene::see(after, {"F2R", "G1R", "G2R"})));

    EXPECT_EQ(wm->flagCounted, 3);
    EXPECT_NEAR(wm->getAgentPosition().getX(), -3, 0.05);
    EXPECT_NEAR(wm->getAgentPosition().getY(), 0, 0.05);
}

}  // namespace
