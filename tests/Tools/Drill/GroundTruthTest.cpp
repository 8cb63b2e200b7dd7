/*
 * Feeds monitor messages to a GroundTruth and compares the ball, torso and foot poses it reports
 * with known values. Two tests replay a recorded stream, in which a full scene comes first and
 * later messages update it, so the messages must be read in order into the same object. The others
 * build a small full scene from robot() and fullMessage(), which lets a single transform or
 * material name vary. A lookup that finds nothing gives an empty optional, so the tests assert
 * that a pose is present before they read its fields.
 */
#include "drill/GroundTruth.h"

#include "Support/Recording.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

using drill::GroundTruth;
using drill::TorsoPose;

namespace {

// Headings near 180 degrees are compared with 1e-3 instead: a reference such as -179.104 is
// rounded to three decimals and may be off by 0.0005, more than this tolerance.
constexpr float kTolerance = 1e-4f;  // m and degrees

// The body of a robot as the server nests it: the torso transform, a local one, then the mesh.
std::string robot(const std::string& torsoSlt, const std::string& materials, int type = 0) {
    // The torso transform sits one level below an identity transform and holds two children: the
    // branch with the body mesh, whose own axis-swapping transform must not leak into the torso's
    // heading, and an invisible cylinder. The type goes into the mesh's file name only; the
    // materials are the caller's to choose.
    return "(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)(nd TRF (SLT " + torsoSlt +
           ")(nd TRF (SLT -1 0 0 0 0 0 1 0 0 1 0 0 0 0 0 1)(nd StaticMesh (setVisible 1) (load "
           "models/naobody" +
           std::to_string(type) + ".obj) (sSc 0.1 0.1 0.1)(resetMaterials " + materials +
           ")))(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)(nd SMN (setVisible 0) (load StdUnitCylinder 1 "
           "1)))))";
}

// The three parts of a monitor message: the environment list, the RSG header and the node list.
// Time and play mode are both 0, so a test can tell whether a later message changed them.
std::string fullMessage(const std::string& nodes) {
    return "((FieldLength 30)(play_modes BeforeKickOff KickOff_Left KickOff_Right PlayOn)(time 0)(play_mode "
           "0))"
           "(RSG 0 1)(" +
           nodes + ")";
}

}  // namespace

// The recording: robot 9 of the left team (type 0) and robot 7 of the right team (type 4) as
// beamed, the ball at the centre; then the trainer's PlayOn, the ball placed at (1, 2, 0.5) and
// robot 7 moved to (4, -1) with (move 4 -1 0.4 0), which faces +y.
TEST(GroundTruth, FollowsTheRecordedStream) {
    const std::vector<std::string> messages = readRecording("two-robots.txt", "monitor");
    // The steps below index messages up to 6, so a recording of another length must stop the test
    // here.
    ASSERT_EQ(messages.size(), 7u);
    struct Step {
        std::size_t upTo;  // messages read: 0 .. upTo
        float time;
        const char* playMode;
        float ballX, ballY, ballZ;
        float x7, y7, heading7;
    };
    // Message 3 still shows the state of message 0, and message 4 is the first with the trainer's
    // changes. The ball, placed at a height of 0.5, is already falling by then: 0.488 at 0.04 s
    // and 0.419 at 0.12 s.
    const Step steps[] = {
        {0, 0.0f, "BeforeKickOff", 0.0f, 0.0f, 0.0417605f, 5.03264f, -4.54589f, -179.104f},
        {3, 0.0f, "BeforeKickOff", 0.0f, 0.0f, 0.0417605f, 5.03264f, -4.54589f, -179.104f},
        {4, 0.04f, "PlayOn", 1.0f, 2.0f, 0.488258f, 4.0f, -1.0f, 90.0f},
        {6, 0.12f, "PlayOn", 1.0f, 2.0f, 0.418644f, 4.0f, -1.0f, 90.0f},
    };
    GroundTruth truth;
    // Carries on from step to step, so each message is read once: message 0, then 1 to 3, then 4,
    // then 5 and 6. Reading one twice or skipping one would break the chain of updates.
    std::size_t read = 0;
    for (const Step& step : steps) {
        for (; read <= step.upTo; ++read)
            ASSERT_TRUE(truth.read(messages[read])) << "message " << read;
        SCOPED_TRACE("after message " + std::to_string(step.upTo));
        EXPECT_FLOAT_EQ(truth.environment().time(), step.time);
        EXPECT_EQ(truth.environment().playModeName(), step.playMode);
        const auto ball = truth.ball();
        ASSERT_TRUE(ball);
        EXPECT_NEAR(ball->x, step.ballX, kTolerance);
        EXPECT_NEAR(ball->y, step.ballY, kTolerance);
        EXPECT_NEAR(ball->z, step.ballZ, kTolerance);

        // Robot 9 is never moved, so its expected pose is the same in each step; an update applied
        // to the wrong node would show up here.
        const std::optional<TorsoPose> nine = truth.torso(SIDE_LEFT, 9);
        ASSERT_TRUE(nine);
        EXPECT_NEAR(nine->x, -2.03689f, kTolerance);
        EXPECT_NEAR(nine->y, 3.00156f, kTolerance);
        EXPECT_NEAR(nine->z, 0.4f, kTolerance);
        EXPECT_NEAR(nine->heading, 0.3697f, kTolerance);
        EXPECT_NEAR(nine->upright, 1.0f, kTolerance);
        EXPECT_EQ(nine->type, 0);

        const std::optional<TorsoPose> seven = truth.torso(SIDE_RIGHT, 7);
        ASSERT_TRUE(seven);
        EXPECT_NEAR(seven->x, step.x7, kTolerance);
        EXPECT_NEAR(seven->y, step.y7, kTolerance);
        EXPECT_NEAR(seven->heading, step.heading7, 1e-3f);
        EXPECT_EQ(seven->type, 4);

        // Both numbers exist, but on the other side: number and side must match together.
        EXPECT_FALSE(truth.torso(SIDE_LEFT, 7));
        EXPECT_FALSE(truth.torso(SIDE_RIGHT, 9));
        // A mismatch would mean that an update named nodes the tree does not have, so that its
        // transforms could have landed in the wrong place.
        EXPECT_EQ(truth.scene().mismatches(), 0);
    }
}

// The feet of the recording's first scene: type 0's, and type 4's, whose toes carry the same meshes
// after their feet.
TEST(GroundTruth, FindsEachRobotsFeet) {
    // This test has no check on the number of messages, so at() throws on an empty recording where
    // [] would be undefined.
    const std::vector<std::string> messages = readRecording("two-robots.txt", "monitor");
    GroundTruth truth;
    ASSERT_TRUE(truth.read(messages.at(0)));
    // The feet are 0.11 m apart. Robot 9 faces about +x, so its left foot has the larger y; robot
    // 7 faces about -x, so its left foot has the smaller one.
    const struct {
        TeamSide side;
        int number;
        drill::FootPose left, right;
    } cases[] = {
        {SIDE_LEFT, 9, {-2.01224f, 3.05672f, 0.025f, 0.3697f}, {-2.01153f, 2.94672f, 0.025f, 0.3697f}},
        {SIDE_RIGHT, 7, {5.02626f, -4.60099f, 0.025f, -179.104f}, {5.02454f, -4.49101f, 0.025f, -179.104f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::optional<drill::Feet> feet = truth.feet(c.side, c.number);
        ASSERT_TRUE(feet);
        // Left is paired with left and right with right, so swapped feet fail even though both
        // positions are correct.
        for (const auto& [seen, expected] :
             {std::pair{feet->left, c.left}, std::pair{feet->right, c.right}}) {
            EXPECT_NEAR(seen.x, expected.x, kTolerance);
            EXPECT_NEAR(seen.y, expected.y, kTolerance);
            EXPECT_NEAR(seen.z, expected.z, kTolerance);
            EXPECT_NEAR(seen.heading, expected.heading, 1e-3f);
        }
    }
    EXPECT_FALSE(truth.feet(SIDE_LEFT, 7));
}

// Facing +x the torso's first column points along -y.
TEST(GroundTruth, HeadingFromTheTorsoTransform) {
    struct Case {
        const char* slt;  // column-major, translation (1, 2, 0.38)
        float heading;
        float upright;
    };
    // The heading is the first column's direction plus 90 degrees: (0, -1) points to -90 and gives
    // 0, while (-1, 0) points to 180 and gives 270, wrapped to -90. Half a turn must come out as
    // +180, since the comparison does not wrap. The upright value is the z part of the third
    // column, 1 for a standing robot and 0 for a lying one.
    const Case cases[] = {
        {"0 -1 0 0 1 0 0 0 0 0 1 0 1 2 0.38 1", 0.0f, 1.0f},
        {"1 0 0 0 0 1 0 0 0 0 1 0 1 2 0.38 1", 90.0f, 1.0f},
        {"0 1 0 0 -1 0 0 0 0 0 1 0 1 2 0.38 1", 180.0f, 1.0f},
        {"-1 0 0 0 0 -1 0 0 0 0 1 0 1 2 0.38 1", -90.0f, 1.0f},
        {"0.707107 -0.707107 0 0 0.707107 0.707107 0 0 0 0 1 0 1 2 0.38 1", 45.0f, 1.0f},
        // lying on its back: up axis along +x
        {"0 -1 0 0 0 0 1 0 -1 0 0 0 1 2 0.1 1", 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        // A new object for each case, so that no pose is left over from the case before.
        GroundTruth truth;
        ASSERT_TRUE(truth.read(fullMessage(robot(c.slt, "matNum9 matLeft matType0 naowhite"))));
        const auto pose = truth.torso(SIDE_LEFT, 9);
        ASSERT_TRUE(pose) << c.slt;
        EXPECT_NEAR(pose->heading, c.heading, 1e-3f) << c.slt;
        EXPECT_NEAR(pose->upright, c.upright, kTolerance) << c.slt;
        EXPECT_FLOAT_EQ(pose->x, 1.0f);
        EXPECT_FLOAT_EQ(pose->y, 2.0f);
    }
}

// The number and side are whole words of the body mesh's materials: 1 is not 11, and the
// head's materials (which name the side too) do not make a robot.
TEST(GroundTruth, FindsTheRobotByItsWholeMaterialNames) {
    const std::string eleven =
        robot("0 -1 0 0 1 0 0 0 0 0 1 0 -1 0 0.38 1", "matNum11 matLeft matType2 naowhite", 2);
    // These materials name no type, so the expected 4 can only come from the mesh name,
    // naobody4.obj.
    const std::string one = robot("0 -1 0 0 1 0 0 0 0 0 1 0 -7 0 0.38 1", "matNum1 matRight naowhite", 4);
    const std::string head =
        "(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 0 0 0 1)(nd TRF (SLT 1 0 0 0 0 1 0 0 0 0 1 0 5 5 0.5 1)"
        "(nd StaticMesh (load models/naohead.obj) (resetMaterials matNum1 matLeft naoblack))))";
    GroundTruth truth;
    ASSERT_TRUE(truth.read(fullMessage(eleven + one + head)));
    struct Case {
        TeamSide side;
        int number;
        std::optional<float> x;
        int type;
    };
    // Left 1 would be found if 11 matched as 1 or if the head counted as a body. An illegal side
    // finds nothing, even with a number that is in the scene.
    const Case cases[] = {
        {SIDE_LEFT, 11, -1.0f, 2},           {SIDE_RIGHT, 1, -7.0f, 4},
        {SIDE_LEFT, 1, std::nullopt, 0},     {SIDE_RIGHT, 11, std::nullopt, 0},
        {SIDE_ILLEGAL, 11, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto pose = truth.torso(c.side, c.number);
        ASSERT_EQ(pose.has_value(), c.x.has_value()) << c.side << " " << c.number;
        if (pose) {
            EXPECT_FLOAT_EQ(pose->x, *c.x);
            EXPECT_EQ(pose->type, c.type);
        }
    }
    // The scene holds no ball node, so there is no position to report, rather than one at the
    // origin.
    EXPECT_FALSE(truth.ball());
}

// A refused message must leave the earlier state whole. Two of the texts carry time 1 ahead of the
// part that makes them unacceptable, so the time staying at 0 shows that nothing is taken from a
// message that fails later on.
TEST(GroundTruth, TakesOnlyMonitorMessages) {
    const char* notScenes[] = {
        "",
        "(time (now 48.08))(GS (t 0.00) (pm BeforeKickOff))",
        "((time 1))(RXX 0 1)(())",
        "((time 1)",
    };
    GroundTruth truth;
    ASSERT_TRUE(truth.read(fullMessage(robot("0 -1 0 0 1 0 0 0 0 0 1 0 -1 0 0.38 1", "matNum9 matLeft"))));
    for (const char* text : notScenes) {
        EXPECT_FALSE(truth.read(text)) << text;
        EXPECT_FLOAT_EQ(truth.environment().time(), 0.0f);
        EXPECT_TRUE(truth.torso(SIDE_LEFT, 9)) << text;
    }
}
